#include "packing/PieceList.h"

#include "packing/Pieces.h"
#include "platform/forms/Events.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>

namespace {

constexpr GridColumn kColumns[] = {
    {"Tropa", 1000},       {"Planilla", 800},        {"Garron", 500}, {"Lado", 0},          {"KG", 1000},
    {"Fecha Faena", 2800}, {"Identificacion", 1500}, {"ID Stock", 0}, {"Descripcion", 2500}};
constexpr int kLabelColumn = 6;
constexpr int kIdColumn = 7;

} // namespace

PieceList::PieceList() : FlexGrid("ListVTropas") {
    setFixedCols(0);
    setHighlight(Highlight::Row);
    InicializaListV();
    forms::on(this, &FlexGrid::clicked, this, [this](int row, int /*col*/) { choose(row); });
    keyDown = [this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        choose(Row());
        return true;
    };
}

void PieceList::InicializaListV() {
    reset(kColumns);
}

void PieceList::add(const packing::Piece& piece) {
    if (lists(piece))
        return;
    setRow(addRow({QString::number(piece.lot), QString::number(piece.sheet), QString::number(piece.sequence),
                   piece.side(), regional::formatNumber(piece.kilos), piece.date, piece.key, QString::number(piece.id),
                   piece.description}));
}

void PieceList::remove(const packing::Piece& piece) {
    if (const int row = rowOf(piece); row > 0)
        removeRow(row);
}

int PieceList::rowOf(const packing::Piece& piece) const {
    const QString id = QString::number(piece.id);
    int row = count();
    while (row > 0 && TextMatrix(row, kIdColumn) != id)
        --row;
    return row;
}

void PieceList::choose(int row) {
    if (row > 0)
        chosen(TextMatrix(row, kLabelColumn));
}
