#include "lots/SlaughterPanel.h"

#include "lots/LotBoxes.h"
#include "lots/LotStore.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QRegularExpression>

namespace lots {

namespace {

constexpr auto kTitle = "Aviso";
constexpr auto kKilos = "Kg Faenados : ";
constexpr QColor kSheetColour(255, 255, 192);

/// A lone point is read as the decimal mark, but the reports print ten thousand five hundred as "10.500".
bool isMeant(const QLineEdit& box, Currency amount) {
    static const QRegularExpression looksGrouped(R"(^[1-9][0-9]{0,2}\.[0-9]{3}$)");
    const QString typed = box.text().trimmed();
    return !looksGrouped.match(typed).hasMatch() ||
           confirm(box.accessibleName() + ": " + typed + " se grabará como " + regional::formatNumber(amount) +
                       " (los miles se escriben sin punto).\r\n¿Desea continuar?",
                   kTitle, Icon::Warning, Answer::No);
}

/// Blank is 0; nothing for what is not a number.
std::optional<Currency> amountIn(const QLineEdit& box) {
    return isBlank(box.text()) ? Currency() : regional::parseNumber(box.text());
}

/// Anything that is not a number would be stored as a wrong one.
std::optional<Currency> typedAmount(QLineEdit& box) {
    const auto amount = amountIn(box);
    if (!amount)
        showMessage(box.accessibleName() + ": debe ingresar un número.", Icon::Information, kTitle);
    else if (isMeant(box, *amount))
        return amount;
    box.setFocus();
    box.selectAll();
    return std::nullopt;
}

QLineEdit* amountBox(const QString& name, const QString& caption) {
    QLineEdit* box = forms::textBox(name, kShortBox);
    box->setAccessibleName(caption);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

SlaughterPanel::SlaughterPanel()
    : m_liveWeight{"kgVivos", "Para actualizar los kg vivos, grabe primero la tropa.",
                   amountBox("txtKgVivos", "Kg Vivos"),
                   forms::button("cmdActKgVivos", "&Actualizar", [this] { store(m_liveWeight); })},
      m_value{"valorTropa", "Para actualizar el valor, grabe primero la tropa.",
              amountBox("txtValorTropa", "Valor de Tropa"),
              forms::button("cmdActValor", "Ac&tualizar", [this] { store(m_value); })},
      m_kilos(forms::label("lblkgF")), m_sheetNumber(forms::dataLabel("lblNumPl")),
      m_sheetDate(forms::dataLabel("lblFhPl")), m_sheetUser(forms::dataLabel("lblUsrPl")),
      m_remnant(forms::dataLabel("lblRemanente")), m_remnantSheet(forms::label("LblPlanillaOriginal")) {
    using namespace forms;
    QLabel* sheetTitle = label({}, "DATOS DE PLANILLA DE FAENA");
    QVBoxLayout* sheet = column({sheetTitle, m_sheetNumber, m_sheetDate, m_sheetUser});
    sheet->setSpacing(0);
    auto* sheetFrame = named("picPlanilla", new QFrame);
    sheetFrame->setFrameShape(QFrame::StyledPanel);
    sheetFrame->setLayout(sheet);
    setColours(*sheetFrame, kSheetColour, Qt::black);
    m_sheetPanel = sheetFrame;
    m_remnantPanel = panel("PicRemanente", row({grow(m_remnant), "Pl. Mat.", m_remnantSheet}));
    for (QLabel* each : {sheetTitle, m_kilos, m_remnant})
        setBold(*each);
    // Loading a lot must not make the screen jump.
    for (QWidget* each : {m_sheetPanel, m_remnantPanel}) {
        QSizePolicy policy = each->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        each->setSizePolicy(policy);
    }

    const auto line = [](const Amount& amount) {
        return row({stretch, amount.box->accessibleName(), amount.box, amount.button});
    };
    setLayout(
        column({row({grow(m_sheetPanel), column({m_kilos, line(m_liveWeight), line(m_value)})}), m_remnantPanel}));
    layout()->setContentsMargins({});
    clear();
}

void SlaughterPanel::clear() {
    m_lotId = 0;
    m_liveWeight.box->clear();
    m_value.box->clear();
    enableAmounts(false);
    m_kilos->setText(kKilos + QString("0"));
    for (QLabel* each : {m_sheetNumber, m_sheetDate, m_sheetUser, m_remnant, m_remnantSheet})
        each->clear();
    m_sheetPanel->hide();
    m_remnantPanel->hide();
}

void SlaughterPanel::showLot(const Lot& lot) {
    clear();
    m_lotId = lot.id;
    enableAmounts(true);
    m_value.box->setText(lot.value);
    if (lot.liveWeight != 0)
        m_liveWeight.box->setText(regional::formatNumber(lot.liveWeight));

    if (lot.leftOverHeads > 0)
        showLeftOver(lot);
    else if (lot.remnantOfSheet > 0)
        showRemnant("REMANENTE DE LA PLANILLA FAENA NRO " + QString::number(lot.remnantOfSheet), lot.remnantOfSheet);

    if (lot.isOnSheet()) {
        ignoringErrors("SlaughterPanel.showLot", [&] { showSheet(lot); });
        ignoringErrors("SlaughterPanel.showLot", [&] { showKilos(lot); });
    }
}

void SlaughterPanel::showAsRemnantOf(const Lot& source) {
    m_lotId = 0;
    m_sheetPanel->hide();
    showLeftOver(source);
}

void SlaughterPanel::showRemnant(const QString& text, qint64 sheet) {
    m_remnant->setText(text);
    m_remnantSheet->setNum(static_cast<int>(sheet));
    m_remnantPanel->show();
}

void SlaughterPanel::showLeftOver(const Lot& lot) {
    showRemnant("Cantidad remanente: " + QString::number(lot.leftOverHeads), lot.sheet);
}

void SlaughterPanel::showSheet(const Lot& lot) {
    m_sheetNumber->setText("Nº : " + QString::number(lot.sheet));
    m_sheetPanel->show();
    if (const auto header = sheetHeader(lot.sheet)) {
        m_sheetDate->setText("Fecha : " + header->date);
        m_sheetUser->setText("Usuario : " + header->user);
    }
}

void SlaughterPanel::showKilos(const Lot& lot) {
    const auto kilos = slaughteredKilos(lot);
    m_kilos->setText(kKilos + Value(kilos).toText());
    if (lot.liveWeight != 0)
        return;
    const Currency proposed = proposedLiveWeight(kilos.value_or(0));
    m_liveWeight.box->setText(regional::formatNumber(proposed));
    // When this fails, the next load proposes it again; and a save over it is refused, as the row has changed.
    if (m_store)
        std::ignore = m_store(lot.id, m_liveWeight.column, proposed, true);
}

void SlaughterPanel::enableAmounts(bool enabled) {
    for (const Amount* amount : {&m_liveWeight, &m_value}) {
        amount->box->setEnabled(enabled);
        amount->button->setEnabled(enabled);
    }
}

std::optional<SlaughterPanel::Amounts> SlaughterPanel::amounts() {
    const auto liveWeight = typedAmount(*m_liveWeight.box);
    if (!liveWeight)
        return std::nullopt;
    const auto value = typedAmount(*m_value.box);
    return value ? std::optional(Amounts{*liveWeight, *value}) : std::nullopt;
}

std::optional<SlaughterPanel::Amounts> SlaughterPanel::shownAmounts() const {
    const auto liveWeight = amountIn(*m_liveWeight.box);
    const auto value = amountIn(*m_value.box);
    return liveWeight && value ? std::optional(Amounts{*liveWeight, *value}) : std::nullopt;
}

void SlaughterPanel::store(const Amount& amount) {
    const auto typed = typedAmount(*amount.box);
    if (!typed)
        return;
    if (m_lotId <= 0 || !m_store)
        showMessage(amount.notSavedYet, Icon::Information, kTitle);
    else if (m_store(m_lotId, amount.column, *typed, false))
        showMessage("Actualizado!", Icon::Information, kTitle);
}

} // namespace lots
