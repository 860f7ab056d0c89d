#include "lots/frmTropaManual.h"

#include "app/Formats.h"
#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ServerClock.h"
#include "lookup/AccountSearch.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/SubConsultaLike.h"
#include "lots/Masters.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Utilidades.h"
#include "widgets/MsgBoxTemporal.h"
#include "widgets/Tresvolim.h"

#include <QKeyEvent>

using halves::Half;
using halves::Written;

namespace {

enum Box { Lot, Sheet, Buyer, Seller, Day, Category, Sequence, Side, Kilos };

constexpr int kWidth = 1500;
constexpr BoxSpec kBoxes[] = {
    {"idTropa", "X_KQ_TROPA", 9, kWidth},
    {"idPlanilla", "", 9, kWidth},
    {"comprador", "X_KS_COMPRADORES", 15, kWidth},
    {"vendedor", lots::kSuppliers, 15, kWidth},
    {"fecha", "", 10, kWidth},
    {"categoria", "X_KR_ARTICULOS", 25, kWidth},
    {"secuencia", "", 9, kWidth},
    {"lado", "", 1, kWidth},
    {"kg", "", 9, kWidth},
};
constexpr GridColumn kColumns[] = {
    {"Garrón", 850},
    {"Lado", 650, Qt::AlignCenter},
    {"Categoría", 1150},
    {"Kilos", 1000, Qt::AlignRight},
    {"Fecha", 1300},
    {"Comprador", 1300, Qt::AlignLeft},
    {"Remito", 1800, Qt::AlignLeft},
};
constexpr const char* kBoxTitle = "ATENCION";
/// Beyond these two, it is a slip of the finger.
constexpr int kMostKilos = 1000;
constexpr int kFirstYear = 1990;

QString kilosText(Currency kilos) {
    return FmtMoneda(kilos, regional::kCurrencyDigits, regional::Grouping::Thousands);
}

bool refuseLot(BoundBox& box, const QString& lot) {
    MostrarMsgBoxTemporal("No existe la tropa " + lot, Icon::None, kBoxTitle, 0);
    box.setFocus();
    return false;
}

/// Accepts a code that `find` knows, and shows that row's `nameColumn` in `name`.
bool checkCode(BoundBox& box, Recordset (&find)(const QString&), const QString& nameColumn, QLabel& name,
               const QString& what) {
    if (box.isBlank())
        return forms::refuse(box, "Indique " + what + '.');
    const Recordset row = find(box.value());
    if (row.Eof())
        return forms::refuse(box, "No existe " + what + ' ' + box.value());
    name.setText(row[nameColumn].toText().trimmed());
    return true;
}

bool checkSeller(BoundBox& box, QLabel& name) {
    if (box.isBlank())
        return true;
    const std::optional<FoundAccount> seller = ExisteCliPro(box.Tag, box.value());
    if (!seller)
        return forms::refuse(box, "No existe el vendedor " + box.value());
    box.setText(seller->Codigo.trimmed());
    name.setText(seller->row["razon_social"].toText().trimmed());
    return true;
}

bool checkDay(BoundBox& box) {
    const QDate day = regional::parseDate(box.value()).value_or(QDate());
    if (day.year() < kFirstYear)
        return forms::refuse(box, "Ingrese una fecha válida, como día/mes/año.");
    box.setText(regional::formatDate(day));
    return true;
}

bool checkSide(BoundBox& box) {
    box.setText(box.value().toUpper());
    return box.value() == "D" || box.value() == "I" || forms::refuse(box, "El lado es D (derecho) o I (izquierdo).");
}

bool checkKilos(BoundBox& box) {
    const Currency kilos = regional::parseNumber(box.value()).value_or(0);
    return (kilos > 0 && kilos < kMostKilos) ||
           forms::refuse(box, QString("Los kilos deben ser un número mayor que 0 y menor que %1.").arg(kMostKilos));
}

} // namespace

frmTropaManual::frmTropaManual()
    : BoundScreen("frmTropaManual", "INGRESO MANUAL DE TROPAS", kBoxes), m_lotName(forms::dataLabel("lblTropa", {})),
      m_buyerName(forms::dataLabel("lblComprador", {})), m_sellerName(forms::dataLabel("lblVendedor", {})),
      m_categoryName(forms::dataLabel("lblCategoria", {})), m_state(forms::dataLabel("lblEstado")),
      m_totals(forms::dataLabel("lblTotales")), m_grid(new FlexGrid("grdMedias")) {
    using namespace forms;
    UtilTal1()->showOnly({Command::Consultar, Command::Reporte, Command::Cerrar});
    QLayout* entry = column({fields({{"Tropa", txtfields[Lot], m_lotName},
                                     {"Planilla", txtfields[Sheet], "0: sin planilla"},
                                     {"Comprador", txtfields[Buyer], m_buyerName},
                                     {"Vendedor", txtfields[Seller], m_sellerName},
                                     {"Fecha", txtfields[Day], {}},
                                     {"Categoría", txtfields[Category], m_categoryName},
                                     {"Garrón", txtfields[Sequence], {}},
                                     {"Lado", txtfields[Side], "D: derecho, I: izquierdo"},
                                     {"Kilos", txtfields[Kilos], {}}}),
                             row({button("cmdGrabar", "&Grabar", [this] { save(); }),
                                  cancelButton("cmdCancelar", "C&ancelar", [this] { startNext(); }), stretch}),
                             m_state, stretch});
    QLayout* list =
        column({grow(m_grid), row({grow(m_totals), cancelButton("cmdModificar", "&Modificar", [this] { edit(); }),
                                   cancelButton("cmdBorrar", "&Borrar", [this] { remove(); })})});
    setLayout(column({UtilTal1(), grow(row({grow(frame("fraMedia", "Media res", entry), 2),
                                            grow(frame("fraMedias", "Medias de la tropa", list), 3)}))}));
    // On a small desktop a long name takes a second line rather than losing its end.
    for (QLabel* name : {m_lotName, m_buyerName, m_sellerName, m_categoryName})
        name->setWordWrap(true);
    new Tresvolim(*this, txtfields);
    setDesignSize(15300, 7500);
    setDialogBorder();

    m_grid->setFixedCols(0);
    m_grid->setHighlight(FlexGrid::Highlight::Row);
    skipLeaveCheck(*m_grid);
    m_grid->keyDown = [this](const QKeyEvent& key) {
        const bool edits = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (edits)
            edit();
        return edits;
    };
    on(m_grid, &FlexGrid::doubleClicked, this, [this](int row, int) {
        if (row > 0)
            edit();
    });
    // A name never outlives its code, nor the list and a half taken from it the lot that the first two boxes name.
    on(&txtfields, &BoundBoxes::changed, this, [this](const BoundBox& box) {
        for (const auto& [index, name] :
             {std::pair(Buyer, m_buyerName), {Seller, m_sellerName}, {Category, m_categoryName}}) {
            if (box.Index == index)
                name->clear();
        }
        if (box.Index == Lot)
            txtfields[Sheet].clear();
        if (box.Index <= Sheet && m_owner)
            showOwner(std::nullopt);
    });
}

void frmTropaManual::Form_Load() {
    showOwner(std::nullopt);
    txtfields[Day].setText(regional::formatDate(FechaServidor().date()));
    txtfields[Lot].setFocus();
}

bool frmTropaManual::CampoValida(BoundBox& box) {
    switch (box.Index) {
    case Lot:
        return checkLot(box);
    case Sheet:
        return checkSheet(box);
    case Buyer:
        return checkCode(box, lots::findBuyer, "Nombre", *m_buyerName, "el comprador");
    case Seller:
        return checkSeller(box, *m_sellerName);
    case Day:
        return checkDay(box);
    case Category:
        return checkCode(box, lots::findCategory, "Descripcion", *m_categoryName, "la categoría");
    case Sequence:
        return regional::parseInteger(box.value()).value_or(0) > 0 ||
               forms::refuse(box, "El garrón debe ser un número entero mayor que 0.");
    case Side:
        return checkSide(box);
    default:
        return checkKilos(box);
    }
}

QString frmTropaManual::lookUp(BoundBox& box) {
    if (box.Index == Seller) {
        box.setText(SubConsultaLike({.Tabla = box.Tag, .Texto = box.text()}).Resultado.trimmed());
        txtfields.pressEnter(box);
        return {};
    }
    if (box.Index != Lot)
        return gConsulta().ConsultaSearch(box.Index == Buyer ? lots::buyerList() : halves::categoryLookup()).key();
    // The number alone does not say which lot was picked.
    const LookupResult picked = gConsulta().ConsultaSearch(halves::ownerLookup());
    if (!picked.key().isEmpty()) {
        box.setText(picked.key());
        txtfields[Sheet].setText(QString::number(Utilidades::AEntero(picked.Valores.value(0))));
        txtfields.pressEnter(box);
    }
    return {};
}

void frmTropaManual::UtilTal1_click(Command command) {
    if (command == Command::Reporte)
        print();
    else
        BoundScreen::UtilTal1_click(command);
}

bool frmTropaManual::checkLot(BoundBox& box) {
    if (box.isBlank())
        return forms::refuse(box, "Indique el número de la tropa.");
    const std::optional<qint64> number = regional::parseInteger(box.value());
    const std::optional<halves::Owner> latest = number ? halves::findOwner(*number) : std::nullopt;
    if (!latest)
        return refuseLot(box, box.value());
    if (txtfields[Sheet].isBlank())
        txtfields[Sheet].setText(QString::number(latest->sheet));
    return checkSheet(txtfields[Sheet]);
}

bool frmTropaManual::checkSheet(BoundBox& box) {
    if (m_owner)
        return true;
    const std::optional<qint64> number = regional::parseInteger(txtfields[Lot].value());
    const std::optional<qint64> sheet = regional::parseInteger(box.value());
    if (!number || box.isBlank())
        return checkLot(txtfields[Lot]);
    showOwner(sheet ? halves::findOwner(*number, *sheet) : std::nullopt);
    return m_owner || refuseLot(box, txtfields[Lot].value() + " en la planilla " + box.value());
}

void frmTropaManual::showOwner(std::optional<halves::Owner> owner) {
    m_owner = std::move(owner);
    setEdited({});
    m_lotName->setText(m_owner ? "DT-e " + m_owner->dte : QString());
    txtfields[Buyer].setText(m_owner ? m_owner->buyer : QString());
    txtfields[Seller].setText(m_owner ? m_owner->seller : QString());
    listHalves();
}

void frmTropaManual::listHalves() {
    const int current = m_grid->Row();
    m_halves.clear();
    m_grid->reset(kColumns);
    if (m_owner)
        m_halves = halves::of(*m_owner);
    Currency total;
    for (const Half& half : m_halves) {
        m_grid->addRow({QString::number(half.sequence), half.side, half.category, kilosText(half.kilos),
                        regional::formatDate(half.entered.date()), half.buyer, half.NroRemito});
        total += half.kilos;
    }
    if (!m_halves.empty())
        m_grid->setRow(std::clamp(current, 1, m_grid->Rows() - 1));
    m_totals->setText(QString("Medias: %1     Kilos: %2").arg(m_halves.size()).arg(kilosText(total)));
}

std::optional<Half> frmTropaManual::changeableHalf() {
    const int row = m_grid->Row();
    if (row < 1 || row > std::ssize(m_halves)) {
        showMessage("Elija una media res de la lista.", Icon::Warning, kBoxTitle);
        return std::nullopt;
    }
    const Half half = m_halves[static_cast<size_t>(row - 1)];
    if (half.NroRemito.isEmpty())
        return half;
    showMessage("Esta media res ya salió con el comprobante " + half.NroRemito + ": no puede modificarse ni borrarse.",
                Icon::Warning, kBoxTitle);
    return std::nullopt;
}

Half frmTropaManual::typedHalf() {
    const QDate day = regional::parseDate(txtfields[Day].value()).value_or(QDate());
    return {.id = m_edited.id,
            .sequence = Utilidades::AEntero(txtfields[Sequence].value()),
            .side = txtfields[Side].value(),
            .category = txtfields[Category].value().toUpper(),
            .kilos = regional::parseNumber(txtfields[Kilos].value()).value_or(0),
            .buyer = txtfields[Buyer].value(),
            .seller = txtfields[Seller].value(),
            // A correction keeps the hour at which the half came in.
            .entered = day == m_edited.entered.date() ? m_edited.entered : day.startOfDay(),
            .listed = m_edited.listed};
}

void frmTropaManual::setEdited(const Half& half) {
    m_edited = half;
    m_state->setText(half.id == 0 ? "Grabar agrega una media res."
                                  : QString("Grabar modifica la media res %1 %2.").arg(half.sequence).arg(half.side));
}

void frmTropaManual::startNext() {
    setEdited({});
    txtfields[Side].clear();
    txtfields[Kilos].clear();
    txtfields[m_owner ? Sequence : Lot].setFocus();
}

void frmTropaManual::save() {
    if (!txtfields.DatosValidos() || !m_owner)
        return;
    const Half half = typedHalf();
    write(m_edited, [&half, owner = *m_owner] { return halves::save(owner, half); });
    // Brings into view what was saved, or the twin that kept it from being saved.
    const auto listed = std::ranges::find_if(
        m_halves, [&](const Half& other) { return other.sequence == half.sequence && other.side == half.side; });
    if (listed != m_halves.end())
        m_grid->setRow(static_cast<int>(listed - m_halves.begin()) + 1);
}

void frmTropaManual::edit() {
    const std::optional<Half> half = changeableHalf();
    if (!half)
        return;
    setEdited(*half);
    txtfields[Buyer].setText(half->buyer);
    txtfields[Seller].setText(half->seller);
    txtfields[Day].setText(regional::formatDate(half->entered.date()));
    txtfields[Category].setText(half->category);
    txtfields[Sequence].setText(QString::number(half->sequence));
    txtfields[Side].setText(half->side);
    txtfields[Kilos].setText(regional::formatNumber(half->kilos));
    txtfields[Kilos].setFocus();
}

void frmTropaManual::remove() {
    const std::optional<Half> half = changeableHalf();
    if (half && confirm(QString("¿Confirma la baja de la media res %1 %2?").arg(half->sequence).arg(half->side),
                        kBoxTitle, Icon::Warning, Answer::No))
        write(*half, [&] { return halves::remove(*half); });
}

void frmTropaManual::print() {
    if (!txtfields.check(txtfields[Lot]) || !m_owner)
        return;
    if (m_halves.empty())
        showMessage("La tropa no tiene medias reses.", Icon::Information, kBoxTitle);
    else
        ReportPrinter().Reporte("RP_TROPA_MANUAL.RPT", {}, halves::reportSelection(*m_owner), gState().CadenaODBC);
}

void frmTropaManual::write(const Half& listed, const std::function<Written()>& step) {
    Written written = Written::Yes;
    if (runStep(shownAs("ActualizarDatos"), [&] { written = step(); }) != StepResult::Done)
        return;
    if (written == Written::AlreadyOnFile) {
        MostrarMsgBoxTemporal("Ya esta registrado este animal", Icon::Information, kBoxTitle, 0);
        txtfields[Sequence].setFocus();
    } else {
        if (written == Written::NoLongerInStock)
            showMessage("Esta media res ya no está en stock: no se grabó ningún cambio.", Icon::Warning, kBoxTitle);
        if (written == Written::ChangedElsewhere)
            showMessage(QString("Otra estación modificó o borró la media res %1 %2 desde que usted la listó: no se "
                                "grabó ningún cambio. La lista muestra las medias como están ahora.")
                            .arg(listed.sequence)
                            .arg(listed.side),
                        Icon::Warning, kBoxTitle);
        startNext();
    }
    listHalves();
}
