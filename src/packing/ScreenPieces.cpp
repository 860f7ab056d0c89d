// The packing screen's pieces: identifying them, and reserving them for the open order or releasing them.

#include "packing/frmEmpaque2024.h"

#include "packing/PieceDisplay.h"
#include "packing/PieceList.h"
#include "platform/forms/Guards.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Regional.h"

#include <QApplication>
#include <QListWidget>

using namespace packing;

namespace {

/// Keys and clicks wait: a change of order between two pieces would reserve the rest for the wrong one.
void repaintOnly() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    forms::leaveIfEnding();
}

} // namespace

bool frmEmpaque2024::identifyPiece(BoundBox& box) {
    const std::optional<int> order = requireOrder();
    if (!order)
        return false;
    const auto found = packing::identifyPiece(box.value(), *order, m_ovine);
    if (const auto* refusal = std::get_if<QString>(&found))
        return forms::refuse(box, *refusal);

    const auto& piece = std::get<Piece>(found);
    m_display->setPiece(piece);
    txtfields[PieceKilos].setText(regional::formatNumber(piece.currentKilos));
    if (txtfields[Lot].isBlank())
        txtfields[Lot].setText(QString::number(piece.lot));
    CmdOtro_Click();
    return true;
}

bool frmEmpaque2024::checkPieceKilos(BoundBox& box) {
    if (!acceptsKilos(box.value())) {
        box.setFocus();
        return false;
    }
    CmdOtro_Click();
    return true;
}

void frmEmpaque2024::CmdCargar_Click() {
    if (txtfields[PieceKey].isBlank()) {
        showMessage("debe informar la pieza", Icon::Information);
        txtfields[PieceKey].setFocus();
        return;
    }
    txtfields.check(txtfields[PieceKey]);
    m_scaleFrame->setEnabled(m_mode != Mode::Edit);
    m_confirmEdits->setEnabled(m_mode == Mode::Edit);
    txtfields[PieceKey].setFocus();
    ignoringErrors("frmEmpaque2024.CmdCargar_Click", [this] { MensajeFinalizado(); });
}

void frmEmpaque2024::CmdOtro_Click() {
    reserveShownPiece();
    showPieceCount();
    txtfields[PieceKey].clear();
    txtfields[PieceKey].setFocus();
    if (m_products->count() == 0)
        cargarArticulos();
}

void frmEmpaque2024::reserveShownPiece() {
    const std::optional<Piece> piece = m_display->piece();
    const std::optional<int> order = piece ? requireOrder() : std::nullopt;
    if (!piece || !order)
        return;
    tellingErrors([&] {
        // The reservation overwrites a quarter's weight, so a slip of the hand must not read as 0.
        const std::optional<Currency> kilos = regional::parseNumber(txtfields[PieceKilos].text());
        if (!kilos)
            throw Error(errors::kTypeMismatch, "Kg Actual debe ser un numero");
        Piece reserved = *piece;
        MarcaTropaStock(reserved, *order, *kilos);
        m_display->setPiece(reserved);
        m_pieces->add(reserved);
    });
}

void frmEmpaque2024::CmdBorrar_Click() {
    const std::optional<Piece> piece = m_display->piece();
    if (!piece || !m_pieces->lists(*piece)) {
        showMessage("No hay ningún registro seleccionado", Icon::Warning);
        return;
    }
    const std::optional<int> order = requireOrder();
    bool released = false;
    if (!order || !tellingErrors([&] { released = releasePiece(*piece, *order); }))
        return;
    // Taken by another station since: it is this order's no more, and is off the list all the same.
    m_pieces->remove(*piece);
    showPieceCount();
    if (!released) {
        showMessage(
            QString("La pieza ya no estaba reservada para la orden %1: otra estación la tomó o la liberó. No se "
                    "modificó.")
                .arg(*order),
            Icon::Warning);
    }
}

void frmEmpaque2024::CmdColector_Click() {
    // Without an order every code would be refused, and used up all the same.
    if (!requireOrder())
        return;
    const BusyCursor busy;
    for (const CollectedCode& code : pendingCodes()) {
        repaintOnly();
        txtfields[PieceKey].setText(code.label);
        CmdCargar_Click();
        tellingErrors([&] { markProcessed(code); });
    }
}

void frmEmpaque2024::CargarTropasPreparadas(int order) {
    emptyPieceList();
    if (m_mode == Mode::Edit)
        return;
    const BusyCursor busy;
    ignoringErrors("frmEmpaque2024.CargarTropasPreparadas", [&] {
        for (const QString& label : reservedLabels(order, m_ovine)) {
            txtfields[PieceKey].setText(label);
            CmdCargar_Click();
            repaintOnly();
        }
    });
    txtfields[PieceKey].clear();
}

void frmEmpaque2024::ListVTropas_ItemClick(const QString& label) {
    BoundBox& box = txtfields[PieceKey];
    box.setText(label);
    txtfields.check(box);
    box.setText(label);
    // Selected, so that the next label scanned takes its place.
    box.setFocus();
}

void frmEmpaque2024::emptyPieceList() {
    m_pieces->InicializaListV();
    showPieceCount();
}

void frmEmpaque2024::showPieceCount() {
    m_pieceCount->setText(QString::number(m_pieces->count()));
}
