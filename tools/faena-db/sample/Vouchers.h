#pragma once

// The sample plant's delivery notes and their invoices.

#include "faena-db/sample/Lot.h"

namespace sample {

class Calendar;
class Tables;

/// Thirteen characters: "000100000042R".
QString voucherNumber(int pointOfSale, int serial, char letter);

/// The lines of a voucher: pieces summed by article, in the order in which the articles first come.
class Load {
public:
    struct Line {
        QString article;
        Currency kilos;
        int pieces = 0;
    };

    void add(const QString& article, Currency kilos);
    const std::vector<Line>& lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

/// A point of sale that sells everything a fixed number of working days after its slaughter, so that its numbers
/// run in the order of their dates. It invoices a note on the following day.
class SalesDesk {
public:
    struct Terms {
        int pointOfSale;
        int daysInStock;
    };

    SalesDesk(Terms terms, Tables& tables, const Calendar& calendar, const Parties& parties, Dice& dice)
        : m_terms(terms), m_tables(tables), m_calendar(calendar), m_parties(parties), m_dice(dice) {}

    /// Puts the load on a note to some customer, unless its day has not come.
    Exit sell(const Load& load, int slaughterDay);
    /// The same for the halves that are still in stock, a truckload to a note.
    void sellHalves(Lot& lot, int slaughterDay);

private:
    Terms m_terms;
    Tables& m_tables;
    const Calendar& m_calendar;
    const Parties& m_parties;
    Dice& m_dice;
    int m_notes = 0;
};

} // namespace sample
