#pragma once

// The key on a piece's label: a letter, and at once the id of the row that recorded the piece. "D57" and "I57" are
// the two halves of the carcass of weighing row 57.

#include <QString>

#include <optional>

enum class PieceKind {
    /// "D" or "I", but any letter that is no other kind's counts as a side. In X_KQ_TROPA_ROMANEO.
    Half,
    /// "C", in X_KQ_TROPA_CUARTEODESP.
    Quarter,
    /// "E", in X_KQ_TROPA_EMPAQUE.
    Box,
    /// "M", in X_KQ_TROPA_MENUDENCIAS.
    Offal,
};

/// A key as it was read.
struct ClaveEtiqueta {
    PieceKind kind = PieceKind::Half;
    /// The first character as it was typed: of a half, its side.
    QString letter = {};
    /// Nothing when the rest is not decimal digits that fit an id. In SQL that is NULL, which finds no row.
    std::optional<int> id = {};
};

/// Nothing when the trimmed text has fewer than two characters. The letter's case does not matter.
std::optional<ClaveEtiqueta> readLabelKey(const QString& text);

QString halfKey(const QString& side, qint64 weighingId);
QString quarterKey(qint64 quarterId);

/// The key of that side of a carcass, by the first of its weighing rows; empty when it has none.
QString obtieneClaveRomaneo(qint64 idTropa, qint64 idPlanilla, qint64 secuencia, const QString& LADO);
