#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The packed boxes. Failures throw, and leave nothing half written.

#include "app/ListaCampos.h"
#include "platform/text/Currency.h"

#include <QDateTime>

#include <vector>

namespace packing {

/// The weights that the station takes as real.
struct WeightLimits {
    Currency PesoMinimo = 5;
    Currency PesoMaximo = 600;

    static WeightLimits configured();
    /// What is wrong with a weight: nothing, or both things when the limits cross.
    QStringList objections(Currency kilos) const;
};

/// A stored box, with its columns as the operator reads them.
struct Box {
    int id = 0;
    QString sequence;
    QString article;
    QString description;
    QString kilos;
    QString lot;
    QString sheet;
    QString voucherKind;
    /// Blank while the box is in the plant.
    QString voucher;
    QString made;
    QString entered;
    QString remarks;
    QString pieces;
    /// The row as it was read: a change of the box is refused once another station has changed it since.
    LoadedRecord loaded = {};
};

struct NewBox {
    int order = 0;
    int lot = 0;
    int sheet = 0;
    QString article;
    Currency kilos;
    int pieces = 0;
    bool frozen = false;
    bool vacuum = false;
    /// The number that the piece field reads as.
    Currency ClaveRomaneo;
};

/// What the edit mode writes back of a box.
struct EditedBox {
    Box box;
    int sequence = 0;
    QString article;
    Currency kilos;
    std::optional<int> pieces;
    QString remarks;
};

/// In the order of their sequence.
std::vector<Box> boxesOf(int order);
std::optional<Box> findBox(int id);
/// The sequence that the order's next box will have, unless another station weighs one first.
int UltimaSecuencia(int order);

/// Gives the box's id. Its sequence is the order's next, taken as it is stored.
int addBox(const NewBox& box);

// A change of a box that was read is refused when another station has changed, dispatched or deleted the box since:
// the screen then reads it again before it is changed once more.

void reweighBox(const Box& box, Currency kilos, int pieces);
/// Without `kilos` the box keeps its weight.
void correctBox(const Box& box, const QString& article, const QString& remarks, std::optional<Currency> kilos);
void deleteBox(const Box& box);
/// All of them or none.
void rewriteBoxes(const std::vector<EditedBox>& kept, const std::vector<Box>& dropped);

/// Marks the offal work of every lot entered on `day` as finished.
void ModificaFinalizacion(QDate day);

} // namespace packing
