#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/FlexGrid.h"

namespace packing {
struct Piece;
}

/// The pieces reserved for the open order, each once.
class PieceList : public FlexGrid {
public:
    PieceList();

    /// A row was clicked, or Enter pressed on it.
    std::function<void(const QString& label)> chosen;

    void InicializaListV();
    int count() const { return Rows() - 1; }
    bool lists(const packing::Piece& piece) const { return rowOf(piece) > 0; }
    void add(const packing::Piece& piece);
    void remove(const packing::Piece& piece);

private:
    int rowOf(const packing::Piece& piece) const;
    void choose(int row);
};
