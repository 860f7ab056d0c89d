// The packing screen's boxes: weighing and recording them, and correcting those in the grid.

#include "packing/frmEmpaque2024.h"

#include "packing/BoxGrid.h"
#include "packing/Notice.h"
#include "packing/Orders.h"
#include "packing/PieceDisplay.h"
#include "packing/PieceList.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/forms/Utilidades.h"
#include "platform/text/Regional.h"

using namespace packing;
using namespace Utilidades;
using regional::formatNumber;

void frmEmpaque2024::cargaTropa(int order) {
    CargarProductos();
    runStep(shownAs(), [&] {
        m_boxes->inicializaGrid();
        for (const Box& box : boxesOf(order)) {
            txtfields[Date].setText(regional::formatDate(regional::parseDate(box.made).value_or(QDate())));
            if (!box.article.isEmpty())
                m_boxes->add(box);
        }
        if (m_mode == Mode::Secondary)
            m_finished = findOrder(order).value_or(OrderHeader()).finished.isValid();
    });
    if (m_mode == Mode::Edit)
        return;
    m_scaleFrame->setEnabled(true);
    readyForNextBox(order);
}

void frmEmpaque2024::readyForNextBox(int order) {
    // Blank rather than the previous box's number when the next one cannot be read; the box is numbered again when
    // it is added.
    txtfields[Sequence].clear();
    ignoringErrors("frmEmpaque2024.readyForNextBox",
                   [&] { txtfields[Sequence].setText(QString::number(UltimaSecuencia(order))); });
    txtfields[Kilos].clear();
    txtfields[Kilos].setFocus();
}

/// Without a reading the last one is withdrawn, lest the next box take it. A typed weight stays.
void frmEmpaque2024::showReading(std::optional<Currency> kilos) {
    if (!kilos && !m_kilosAreRead)
        return;
    txtfields[Kilos].setText(kilos ? formatNumber(*kilos) : QString());
    // So that a typed weight replaces the reading, and is not added to it.
    if (txtfields[Kilos].widget()->hasFocus())
        txtfields[Kilos].lineEdit()->selectAll();
    m_kilosAreRead = kilos.has_value();
}

void frmEmpaque2024::CmdAgregar_Click() {
    const std::optional<int> order = requireOrder();
    if (!order)
        return;
    // Taken once: the scale goes on writing the field behind every box that is shown.
    const QString weight = txtfields[Kilos].text();
    int pieces = 0;
    Currency kilos;
    const StepResult read = runStep(shownAs(), [&] {
        txtfields[Sequence].setText(QString::number(UltimaSecuencia(*order)));
        pieces = AEntero(txtfields[PieceCount].text());
        kilos = ANumero(weight);
    });
    if (read != StepResult::Done || !acceptsBox(pieces, kilos))
        return;

    const int row = m_boxes->rowOf(m_pickedBox);
    if (row == 0) {
        recordNewBox(*order, pieces, kilos);
    } else if (tellingErrors([&] { reweighBox(m_boxes->loaded(m_pickedBox), kilos, pieces); })) {
        m_boxes->setTextMatrix(row, BoxGrid::Kilos, formatNumber(kilos));
        m_boxes->setTextMatrix(row, BoxGrid::Pieces, QString::number(pieces));
        rereadBox(m_pickedBox);
        Imprimir(m_pickedBox);
    }
    txtfields[Kilos].setFocus();
}

bool frmEmpaque2024::acceptsBox(int pieces, Currency kilos) {
    if (txtfields[Product].isBlank() || pieces == 0) {
        showMessage(txtfields[Product].isBlank() ? "Debe informar el articulo!"
                                                 : "Debe informar la cantidad de piezas para la caja!",
                    Icon::Information, kNotice);
        return false;
    }
    const QStringList objections = m_limits.objections(kilos);
    for (const QString& objection : objections)
        showMessage(objection, Icon::Critical, kNotice);
    return objections.isEmpty();
}

void frmEmpaque2024::recordNewBox(int order, int pieces, Currency kilos) {
    const Piece origin = m_display->piece().value_or(Piece());
    int id = 0;
    const auto record = [&] {
        id = addBox({.order = order,
                     .lot = origin.lot,
                     .sheet = origin.sheet,
                     .article = txtfields[Product].value(),
                     .kilos = kilos,
                     .pieces = pieces,
                     .frozen = m_frozen->isChecked(),
                     .vacuum = m_vacuum->isChecked(),
                     .ClaveRomaneo = ANumero(txtfields[PieceKey].text())});
    };
    if (!tellingErrors(record))
        return;
    m_pickedBox = 0;
    readyForNextBox(order);
    // The box is stored, and gets its label whatever becomes of the grid.
    ignoringErrors("frmEmpaque2024.recordNewBox", [&] {
        if (const std::optional<Box> box = findBox(id)) {
            m_boxes->MarcarFila(m_boxes->add(*box));
            m_productName->setText(box->description);
        }
    });
    Imprimir(id);
}

void frmEmpaque2024::MSFlexGrid5_Click(int row) {
    const auto cell = [&](BoxGrid::Column column) { return m_boxes->TextMatrix(row, column); };
    m_pickedBox = m_boxes->boxAt(row);
    m_productName->setText(m_boxes->descriptionAt(row));
    txtfields[Product].setText(m_boxes->articleAt(row));
    txtfields[Kilos].setText(cell(BoxGrid::Kilos));
    m_kilosAreRead = false;
    txtfields[PieceCount].setText(cell(BoxGrid::Pieces));
    if (m_pickedBox == 0)
        return;
    txtfields[Lot].setText(cell(BoxGrid::Lot));
    txtfields[Date].setText(cell(BoxGrid::Made));
    m_display->showSheet(cell(BoxGrid::Sheet));
}

void frmEmpaque2024::Totalizar() {
    m_display->Totalizar(m_boxes->totalKilos());
}

void frmEmpaque2024::CmdBorrarCuarteo_Click() {
    const int row = m_boxes->Row();
    const int id = m_boxes->boxAt(row);
    if (id == 0 || !confirm("Esta seguro de borrar el registro seleccionado?", "Atencion") ||
        !tellingErrors([&] { deleteBox(m_boxes->loaded(id)); }, Icon::Critical, kNotice))
        return;
    m_boxes->cancelEdit();
    m_boxes->forgetBox(row);
    for (int col = 0; col < m_boxes->Cols(); ++col)
        m_boxes->setTextMatrix(row, col, {});
}

void frmEmpaque2024::cmdReimprimirUno_Click() {
    m_boxes->commitEdit();
    const int row = m_boxes->Row();
    const int id = m_boxes->boxAt(row);
    if (id != 0)
        tellingErrors([&] { ModificarUno(row); }, Icon::Critical, kNotice);
    Imprimir(id);
}

/// Writes the row's box back. The kilos field counts only for the picked box, and there a typed 0 deletes it.
void frmEmpaque2024::ModificarUno(int row) {
    const int id = m_boxes->boxAt(row);
    std::optional<Currency> kilos;
    if (id == m_pickedBox && !txtfields[Kilos].isBlank()) {
        kilos = regional::parseNumber(txtfields[Kilos].text());
        if (!kilos || *kilos < 0)
            throw Error(errors::kTypeMismatch, "El kilaje ingresado no es valido");
        if (*kilos == 0 && m_kilosAreRead)
            kilos.reset();
    }
    if (kilos == 0) {
        deleteBox(m_boxes->loaded(id));
        m_boxes->forgetBox(row);
        m_boxes->setTextMatrix(row, BoxGrid::Id, "0");
        m_boxes->setTextMatrix(row, BoxGrid::Article, {});
        m_boxes->setTextMatrix(row, BoxGrid::Kilos, "0");
        return;
    }
    correctBox(m_boxes->loaded(id), m_boxes->articleAt(row), m_boxes->TextMatrix(row, BoxGrid::Remarks).trimmed(),
               kilos);
    if (const std::optional<Box> stored = rereadBox(id)) {
        m_boxes->setTextMatrix(row, BoxGrid::Kilos, stored->kilos);
        m_boxes->setTextMatrix(row, BoxGrid::Remarks, stored->remarks);
    }
}

/// After this station's own change, which the next change must not take for another station's.
std::optional<Box> frmEmpaque2024::rereadBox(int id) {
    std::optional<Box> stored;
    ignoringErrors("frmEmpaque2024.rereadBox", [&] { stored = findBox(id); });
    if (stored)
        m_boxes->reloaded(*stored);
    return stored;
}

void frmEmpaque2024::cmdConfirmar_Click() {
    BoxGrid::Edits edits;
    if (!tellingErrors([&] { edits = m_boxes->edits(); }, Icon::Critical, kNotice))
        return;
    if (tellingErrors([&] { rewriteBoxes(edits.kept, edits.dropped); }, Icon::Critical, kNotice)) {
        m_boxes->inicializaGrid();
        showMessage("Finalizado correctamente!", Icon::Information, kNotice);
    }
    if (const std::optional<QDate> day = regional::parseDate(txtfields[Date].text()))
        tellingErrors([&] { ModificaFinalizacion(*day); }, Icon::Critical, kNotice);
    MensajeFinalizado();
    inicializa();
}
