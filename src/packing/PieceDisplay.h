#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "packing/Pieces.h"

#include <QWidget>

#include <array>

class QLabel;

/// The labels of the piece frame, and the piece that they show: the one identified last, whose lot and sheet the new
/// boxes take.
class PieceDisplay : public QWidget {
public:
    PieceDisplay();

    const std::optional<packing::Piece>& piece() const { return m_piece; }
    void setPiece(const packing::Piece& piece);
    /// Forgets the piece. The two kilo displays keep their figures.
    void InicializaDetalle();
    /// The sheet of a picked box; the piece keeps its own.
    void showSheet(const QString& sheet);

    /// Shows what the piece has lost, given what it weighs now.
    void Diferencia(Currency currentKilos);
    /// Shows the kilos packed beside those of the piece.
    void Totalizar(Currency packedKilos);

private:
    enum Field { Kilos, Sequence, Side, Species, Article, Description, Sheet, Lot, Date, Id, FieldCount };

    void showKilos(Currency pieceKilos, Currency other);

    std::optional<packing::Piece> m_piece;
    std::array<QLabel*, FieldCount> m_fields{};
    QLabel* m_pieceKilos;
    QLabel* m_difference;
};
