#pragma once

// What the database holds about the piece behind a label.

#include "app/LabelKey.h"

#include <QStringList>

namespace trace {

/// What the banner calls this kind of piece.
QString kindName(PieceKind kind);

/// The lines that describe the piece; nothing when the key has no row.
std::optional<QStringList> describePiece(const ClaveEtiqueta& key);

// From a lot down to one carcass. The numbers are as the operator typed them, and one that is no whole number finds
// nothing. Lot numbers repeat, so the most recent row decides.

std::optional<QString> latestSheet(const QString& lot);
std::optional<QString> latestCarcass(const QString& lot, const QString& sheet);
std::optional<QString> keyOfHalf(const QString& lot, const QString& sheet, const QString& carcass, const QString& side);

} // namespace trace
