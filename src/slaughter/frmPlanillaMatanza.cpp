#include "slaughter/frmPlanillaMatanza.h"

#include "app/AccountPlan.h"
#include "app/ServerClock.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Utilidades.h"
#include "platform/text/Regional.h"
#include "slaughter/LotChooser.h"
#include "slaughter/SheetReport.h"
#include "widgets/TpDbGrid.h"

namespace {

enum Box { Number, Day };

constexpr BoxSpec kBoxes[] = {
    {"IdPlanillaMatanza", "X_KQ_TROPA_PLANILLA", 9, 1300},
    {"FechaHora", "", 10, 1500},
};
constexpr const char* kBoxTitle = "Aviso al Operador";

QString numbersOf(const std::vector<sheets::WaitingLot>& lots) {
    QStringList numbers;
    for (const sheets::WaitingLot& lot : lots)
        numbers << QString::number(lot.number);
    return numbers.join(", ");
}

bool checkDay(BoundBox& box) {
    const std::optional<QDate> day = regional::parseDate(box.value());
    if (!day)
        return forms::refuse(box, "Ingrese la fecha de faena como día/mes/año.");
    box.setText(regional::formatDate(*day));
    return ValidaFechasOperativas(*day) || forms::refuse(box, "La fecha de faena está fuera de las fechas operativas.");
}

} // namespace

frmPlanillaMatanza::frmPlanillaMatanza()
    : BoundScreen("frmPlanillaMatanza", "Planilla de Faena", kBoxes), m_header(forms::dataLabel("lblPlanilla")),
      m_lots(new TpDbGrid), m_waiting(new LotChooser("grdSinPlanilla")) {
    using namespace forms;
    m_waitingFrame =
        frame("fraSinPlanilla", "Tropas sin planilla: márquelas con la barra espaciadora, en el orden de faena (F6)",
              column({grow(m_waiting),
                      row({"Fecha de faena", txtfields[Day],
                           button("cmdNueva", "Crear planilla &nueva", [this] { createSheet(); }), stretch,
                           button("cmdAumento", "&Agregar a la planilla en pantalla", [this] { extendSheet(); })})}));
    setLayout(column({row({"Planilla Nº", txtfields[Number], grow(m_header),
                           button("cmdImprimir", "&Imprimir planilla interna", [this] { print(); }),
                           cancelButton("cmdSalir", "&Salir", [this] { close(); })}),
                      grow(m_lots), grow(m_waitingFrame)}));
    setDesignSize(15600, 9300);
    // Other stations enter lots while this one waits, and F6 is where the clerk looks for them.
    onKey(Qt::Key_F6, [this] {
        if (EsReimpresionFaena)
            return;
        runStep(shownAs("ListarTropas"), [this] { m_waiting->setLots(sheets::waitingLots()); });
        m_waiting->setFocus();
    });
    // What is shown, printed or extended is always the sheet that the box names.
    on(&txtfields, &BoundBoxes::changed, this, [this](const BoundBox& box) {
        if (box.Index == Number && m_sheet)
            showSheet(std::nullopt);
    });
}

Form& frmPlanillaMatanza::forReprinting() {
    auto& screen = forms::screen<frmPlanillaMatanza>();
    screen.EsReimpresionFaena = true;
    return screen;
}

void frmPlanillaMatanza::Form_Load() {
    showSheet(std::nullopt);
    txtfields[Number].setFocus();
    m_waitingFrame->setVisible(!EsReimpresionFaena);
    if (EsReimpresionFaena)
        return setEndsProgram(true);
    txtfields[Day].setText(regional::formatDate(FechaServidor().date()));
    runStep(shownAs("Form_Load"), [this] { m_waiting->setLots(sheets::waitingLots()); });
}

void frmPlanillaMatanza::Form_Activate() {
    // Lots are entered in another window meanwhile. Closing an error box would activate this one again, endlessly.
    if (!EsReimpresionFaena)
        ignoringErrors("frmPlanillaMatanza.Form_Activate", [this] { m_waiting->setLots(sheets::waitingLots()); });
}

bool frmPlanillaMatanza::CampoValida(BoundBox& box) {
    return box.Index == Number ? checkNumber(box) : checkDay(box);
}

QString frmPlanillaMatanza::lookUp(BoundBox&) {
    return gConsulta().ConsultaSearch(sheets::lookup()).key();
}

bool frmPlanillaMatanza::checkNumber(BoundBox& box) {
    if (box.isBlank())
        return true;
    const std::optional<qint64> number = regional::parseInteger(box.value());
    showSheet(number ? sheets::find(*number) : std::nullopt);
    return m_sheet || forms::refuse(box, "No existe la planilla " + box.value());
}

void frmPlanillaMatanza::showSheet(std::optional<sheets::Sheet> sheet) {
    m_sheet = std::move(sheet);
    if (!m_sheet) {
        m_header->setText("Escriba el número, o búsquelo con F5");
        m_lots->inicializa();
        return;
    }
    m_header->setText("Fecha : " + regional::formatDate(m_sheet->day) + "     Usuario : " + m_sheet->user);
    m_lots->showList(sheets::lotsStatement(m_sheet->number), "Dte");
}

std::optional<sheets::Sheet> frmPlanillaMatanza::requireSheet() {
    BoundBox& box = txtfields[Number];
    if (box.isBlank())
        forms::refuse(box, "Indique el número de la planilla.");
    else if (!m_sheet)
        txtfields.check(box);
    return m_sheet;
}

frmPlanillaMatanza::Lots frmPlanillaMatanza::requireLots() {
    Lots lots = m_waiting->chosen();
    if (lots.empty()) {
        showMessage("Marque al menos una tropa.", Icon::Warning, kBoxTitle);
        m_waiting->setFocus();
    }
    return lots;
}

void frmPlanillaMatanza::print() {
    if (const std::optional<sheets::Sheet> sheet = requireSheet())
        runStep(shownAs("cmdImprimir_Click"), [&] { sheets::printInternal(*sheet); });
}

void frmPlanillaMatanza::createSheet() {
    const Lots lots = requireLots();
    if (lots.empty() || !txtfields.check(txtfields[Day]))
        return;
    const QString typed = txtfields[Day].value();
    if (const std::optional<QDate> day = regional::parseDate(typed))
        save("¿Crea una planilla con fecha " + typed + '?', lots, [&] { return sheets::create(*day, lots); });
}

void frmPlanillaMatanza::extendSheet() {
    const Lots lots = requireLots();
    const std::optional<sheets::Sheet> sheet = lots.empty() ? std::nullopt : requireSheet();
    if (!sheet)
        return;
    save(QString("¿Agrega a la planilla %1, del %2?").arg(sheet->number).arg(regional::formatDate(sheet->day)), lots,
         [&] {
             sheets::extend(sheet->number, lots);
             return sheet->number;
         });
}

void frmPlanillaMatanza::save(const QString& question, const Lots& lots, const std::function<qint64()>& write) {
    if (!confirm(question + "\nTropas: " + numbersOf(lots), kBoxTitle))
        return;
    qint64 number = 0;
    const StepResult result = runStep(shownAs("GrabarPlanilla"), [&] {
        try {
            number = write();
        } catch (const sheets::Refusal& refusal) {
            showMessage(refusal.reason + "\nNo se grabó ningún cambio.", Icon::Critical, kBoxTitle);
        }
    });
    if (result != StepResult::Done)
        return;
    if (number != 0) {
        txtfields[Number].setText(QString::number(number));
        showSheet(sheets::find(number));
    }
    m_waiting->setLots(sheets::waitingLots());
}
