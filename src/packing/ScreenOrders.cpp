// The packing screen's open order: starting, loading and finishing it, and choosing its cut and product.

#include "packing/frmEmpaque2024.h"

#include "app/ServerClock.h"
#include "db/LoggedUser.h"
#include "packing/Cuts.h"
#include "packing/Notice.h"
#include "packing/Orders.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QListWidget>

using namespace packing;

namespace {

constexpr auto kQuestionTitle = "Atencion";

bool confirmNewOrder() {
    return confirm(
        "Inicia un nuevo proceso de produccion \r\nFecha hora: " + regional::formatDateTime(FechaServidor()) +
            "\r\nUsuario " + UsuarioLogeado() + "\r\n-Confirma? ",
        kQuestionTitle);
}

} // namespace

std::optional<int> frmEmpaque2024::requireOrder() {
    const std::optional<int> order = parseOrder(txtfields[Order].text());
    if (!order) {
        showMessage("La orden de produccion debe ser un numero entero mayor que 0", Icon::Critical, kNotice);
        txtfields[Order].setFocus();
    }
    return order;
}

void frmEmpaque2024::CmdNueva_Click() {
    if (isUsed(largestOrder()) && !confirmNewOrder())
        return;
    const bool ovine = askIfOvine();
    int order = 0;
    if (!tellingErrors([&] { order = openOrder(); }))
        return;
    m_ovine = ovine;
    txtfields[Order].setText(QString::number(order));
    txtfields[Date].setText(regional::formatDate(FechaServidor().date()));
    txtfields[PieceKey].clear();
    CmdIniciar_Click();
}

void frmEmpaque2024::CmdIniciar_Click() {
    txtfields[Lot].clear();
    inicializa();
    emptyPieceList();
    const std::optional<int> order = requireOrder();
    if (!order)
        return;
    // The species decides which pieces and cuts there are to load.
    if (const auto header = findOrder(*order); header && !header->cutCode.isEmpty() && m_mode != Mode::Secondary)
        m_ovine = isOvineCut(header->cutCode);
    CargarTropasPreparadas(*order);
    cargaTropa(*order);
    MensajeFinalizado();
    txtfields[PieceCount].setFocus();
    m_productName->setText(txtfields[Product].isBlank() ? QString() : articleDescription(txtfields[Product].value()));
}

void frmEmpaque2024::CmdFinalizar_Click() {
    const std::optional<int> order = requireOrder();
    if (!order ||
        !confirm(QString("Este proceso marca como finalizado la preparacion %1\r\n-Desea continuar? ").arg(*order),
                 kQuestionTitle))
        return;
    if (!tellingErrors([&] { finishOrder(*order); }))
        return;
    showMessage("Finalizado correctamente!", Icon::Information, kNotice);
    inicializa();
    CmdNueva_Click();
}

/// Shows whether the order is finished, and the cut that it was finished with. Secondary packing works on finished
/// orders, so there it does neither.
void frmEmpaque2024::MensajeFinalizado() {
    if (m_mode == Mode::Secondary)
        return;
    const OrderHeader header = findOrder(parseOrder(txtfields[Order].text()).value_or(0)).value_or(OrderHeader());
    m_finished = header.finished.isValid();
    m_finishedMark->setText(m_finished ? "  FINALIZADA\r\n" + regional::formatDateTime(header.finished) : QString());
    m_finishedMark->setVisible(m_finished);
    for (QPushButton* button : std::as_const(m_orderCommands))
        button->setEnabled(!m_finished || m_mode == Mode::Edit);
    if (!header.cutCode.isEmpty())
        restoreCut(header.cutCode);
}

void frmEmpaque2024::restoreCut(const QString& code) {
    QStringList entries;
    for (int index = 0; index < m_cuts->count(); ++index)
        entries << m_cuts->itemText(index);
    const int index = IndiceCorte(entries, code);
    m_cuts->setCurrentIndex(index);
    m_cuts->setEditText(entries.value(index));
    cmbCortes_Click();
    const QString shown = CutText(m_cuts->currentText()).code();
    txtfields[Product].setText(sameText(shown, QString(kThreeCuts)) ? QString() : shown);
    m_ovine = isOvineCut(code);
}

void frmEmpaque2024::CargarProductos() {
    m_cuts->clear();
    ignoringErrors("frmEmpaque2024.CargarProductos", [this] {
        const QStringList entries = cutEntries(m_ovine);
        m_cuts->addItems(entries);
        if (!entries.isEmpty())
            showProducts(entries);
    });
    m_cuts->setCurrentIndex(-1);
    m_cuts->clearEditText();
}

void frmEmpaque2024::cargarArticulos() {
    setWindowTitle(m_title->text());
    // Not the products of the order shown before, nor their caption, when this order's cannot be read.
    m_products->clear();
    m_productsCaption->setText("Productos");
    ignoringErrors("frmEmpaque2024.cargarArticulos", [this] {
        const ArticleList list = offeredArticles();
        m_productsCaption->setText(list.caption);
        showProducts(list.entries);
    });
}

void frmEmpaque2024::showProducts(const QStringList& entries) {
    m_products->clear();
    for (const QString& entry : entries)
        (new QListWidgetItem(entry, m_products))->setCheckState(Qt::Unchecked);
}

void frmEmpaque2024::cmbCortes_Change() {
    const CutText cut(m_cuts->currentText());
    if (!cut.namesProduct())
        return;
    txtfields[Product].setText(cut.article());
    m_productName->setText(cut.text().simplified());
}

void frmEmpaque2024::cmbCortes_Click() {
    const CutText cut(m_cuts->currentText());
    // Another product comes in other numbers to the box.
    if (cut.namesProduct() && !cut.text().simplified().contains(m_productName->text(), Qt::CaseInsensitive))
        txtfields[PieceCount].setFocus();
    m_cuts->lineEdit()->setCursorPosition(0);
    cmbCortes_Change();
}

void frmEmpaque2024::LstProductos_Click(const QString& entry) {
    constexpr int kCodeReach = 50;
    const QString head = entry.left(kCodeReach).trimmed();
    if (!head.contains(" - "))
        return;
    txtfields[Product].setText(codeOfArticleText(head));
    txtfields.check(txtfields[Product]);
    txtfields[Kilos].setFocus();
}

bool frmEmpaque2024::checkProduct(BoundBox& box) {
    if (box.isBlank())
        return true;
    const ProductCheck check = packing::checkProduct(box.value(), m_ovine);
    if (!check.entry) {
        if (check.outsideDeboning)
            m_productName->clear();
        return forms::refuse(box, check.refusal);
    }
    m_cuts->setEditText(check.entry->text());
    m_cuts->lineEdit()->setCursorPosition(0);
    cmbCortes_Change();
    return true;
}
