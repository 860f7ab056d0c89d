// What the packing screen prints: box labels, the pieces' labels that close an order, and the weighing sheet.

#include "packing/frmEmpaque2024.h"

#include "db/DB_Dll.h"
#include "packing/Labels.h"
#include "packing/Orders.h"
#include "packing/PieceList.h"
#include "packing/WeighingSheet.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

using namespace packing;

namespace {

bool confirmLabels(int pieces, const QString& cut, bool closesOrder) {
    return confirm(
        " Se imprimiran las etiquetas para " + QString::number(pieces) + " piezas/animales \r\n" + cut + "\r\n" +
            (closesOrder ? "Recuerde que al imprimir las etiquetas se cierra la produccion\r\n" : "") + "-CONFIRMA ? ",
        "ATENCION");
}

} // namespace

ReportPrinter& frmEmpaque2024::labelPrinter() {
    using enum ReportPrinter::Destination;
    m_printer.destination = m_onScreen->isChecked() ? Preview : Printer;
    return m_printer;
}

void frmEmpaque2024::Imprimir(int id) {
    if (m_printsBoxLabels->isChecked())
        printBoxLabel(labelPrinter(), id, m_ovine ? std::optional(txtfields[Product].value()) : std::nullopt);
}

void frmEmpaque2024::CmdPrimario_Click() {
    constexpr int kNameShown = 90;
    const QString chosen = m_cuts->currentText().left(kNameShown);
    if (isBlank(chosen)) {
        showMessage({"DEBE ELEGIR EL TIPO DE ETIQUETA"});
        return;
    }
    const std::optional<int> order = requireOrder();
    if (!order || !confirmLabels(m_pieces->count(), chosen, !m_finished))
        return;

    const LabelRun run{.order = *order,
                       .lot = Utilidades::AEntero(txtfields[Lot].text()),
                       .ovine = m_ovine,
                       .cut = CutText(m_cuts->currentText()).normalized(),
                       .pieces = m_pieces->count(),
                       .made = regional::parseDate(txtfields[Date].text()).value_or(QDate()),
                       .frozen = m_frozen->isChecked(),
                       .vacuum = m_vacuum->isChecked()};
    if (run.cut.text() != m_cuts->currentText()) {
        m_cuts->setEditText(run.cut.text());
        cmbCortes_Change();
    }
    // The order is finished together with the marks on its quarters, or not at all.
    tellingErrors([&] {
        Transaction transaction = gBase().transaction();
        if (!m_finished)
            finishOrder(run.order, run.cut.code());
        if (!run.ovine)
            markQuarters(run);
        transaction.commit();
    });
    m_copies = copiesOf(run);
    printPrimaryLabels(labelPrinter(), run);
}

void frmEmpaque2024::cmdImprimirRomaneoInterno_Click() {
    if (txtfields[Date].isBlank())
        showMessage({"debe seleccionar la FECHA"});
    else if (const std::optional<int> order = requireOrder())
        showWeighingSheet(m_printer, *order, m_mode == Mode::Secondary);
}
