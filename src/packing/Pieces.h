#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The pieces that an order is cut from: half carcasses for an ovine order, quarters for a bovine one. Failures throw.

#include "platform/data/Value.h"
#include "platform/text/Currency.h"

#include <QStringList>

#include <variant>

namespace packing {

inline constexpr const char* kNoSuchPiece = "Pieza inexistente!";

struct Piece {
    /// The label's key, as it was entered.
    QString key;
    bool isHalf = false;
    /// Of its row among the half carcasses or the quarters.
    int id = 0;
    int lot = 0;
    int sheet = 0;
    int sequence = 0;
    QString article;
    QString species;
    QString description;
    QString date;
    /// As the slaughter floor or the quartering recorded it.
    Currency kilos;
    /// As the packing room weighed it last.
    Currency currentKilos;
    /// What held the piece when it was read: the number of a delivery note or an order, or nothing, with its kind.
    Value document;
    Value documentKind;

    /// The key's first letter.
    QString side() const { return key.left(1); }
};

/// The piece that a label names, or the reason why the order cannot take it. Throws for a text that is no label.
std::variant<Piece, QString> identifyPiece(const QString& label, int order, bool ovine);

/// Reserves the piece for the order, at the weight that it has now, and notes that on `piece`. Refused when another
/// station has taken the piece since it was read.
void MarcaTropaStock(Piece& piece, int order, Currency kilos);
/// Frees the piece while the order still holds it, and says whether it did.
bool releasePiece(const Piece& piece, int order);
/// Reserves for `document` the half carcass of the piece's lot, sheet, category, side and sequence, while nothing else
/// has taken it since the piece was read. Shows no error. True when the UPDATE ran without one, also when it matched
/// no half: it does not tell whether it reserved any.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
bool MarcaCuarteoDesposte(const Piece& piece, const QString& document);

bool holdsPieces(int order);
/// The label keys of the order's pieces; empty for a half carcass that has no weighing row.
QStringList reservedLabels(int order, bool ovine);
/// Lets the operator pick a free piece, and gives its label's key. Nothing after a cancel; empty when it has none.
std::optional<QString> pickFreePiece(bool ovine);

/// A label that a hand-held collector has read for the packing station.
struct CollectedCode {
    int id = 0;
    QString label;
};
std::vector<CollectedCode> pendingCodes();
void markProcessed(const CollectedCode& code);

} // namespace packing
