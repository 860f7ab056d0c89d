#pragma once

// A lot of the sample plant, from its arrival to its weighed halves.

#include "faena-db/sample/Masters.h"
#include "platform/text/Currency.h"

#include <QDate>

namespace sample {

class Dice;

enum class Species { Bovine, Ovine };

struct Category {
    const char* code;
    /// The usual weight of a half, in kilos.
    int halfWeight;
};

struct Heads {
    Category category;
    int received = 0;
    int forSlaughter = 0;
};

/// The voucher that took a piece out of stock; without a number while it is still there.
struct Exit {
    std::optional<QString> kind = {};
    std::optional<QString> number = {};
};

struct Half {
    int carcass = 0;
    const char* side = "";
    const char* category = "";
    Currency kilos;
    Exit exit = {};
    bool wasCutUp = false;
};

struct Lot {
    int number = 0;
    QString dte;
    /// The DT-e's date.
    QDate shipped;
    QDate entered;
    QTime arrival;
    Species species = Species::Bovine;
    const Buyer* buyer = nullptr;
    const Account* seller = nullptr;
    const Account* carrier = nullptr;
    QString plate;
    QString driver;
    int waybill = 0;
    int pen = 0;
    std::vector<Heads> heads;

    /// These four are set when the lot is slaughtered.
    int sheet = 0;
    int place = 0;
    QDate slaughtered;
    /// Right and left of each carcass, in turn.
    std::vector<Half> halves;

    bool frozen = false;
    bool remnantWaiting = false;
    /// Of a remnant lot, its source's sheet.
    int sourceSheet = 0;

    int year() const { return shipped.year(); }
    int headsForSlaughter() const;
    int headsLeftOver() const;
};

/// Invents lots in the order of their arrival, numbering them from 1 each year.
class LotMaker {
public:
    LotMaker(const Parties& parties, Dice& dice) : m_parties(parties), m_dice(dice) {}

    Lot receive(QDate day, Species species, int heads);
    /// Weighs the heads that are for slaughter.
    void weigh(Lot& lot);

private:
    std::vector<Heads> inventHeads(Species species, int count);

    const Parties& m_parties;
    Dice& m_dice;
    int m_serial = 0;
    QDate m_day;
    int m_ofTheDay = 0;
    int m_ofTheYear = 0;
};

/// The lot of the heads that `source` left over, entered on the day of its slaughter.
Lot remnantOf(const Lot& source);

} // namespace sample
