#include "lots/frmTropaABM.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "app/ServerClock.h"
#include "app/StatusBar.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/SubConsultaLike.h"
#include "lots/HeadCountPanel.h"
#include "lots/Hides.h"
#include "lots/LotList.h"
#include "lots/LotStore.h"
#include "lots/Masters.h"
#include "lots/OperationsMenu.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Step.h"
#include "platform/forms/UtilCampos.h"
#include "platform/forms/Utilidades.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>

using namespace lots;

namespace {

constexpr int kDesignWidth = 14190;
constexpr int kDesignHeight = 8700;
constexpr int kLeftShare = 8;
constexpr int kRightShare = 9;
constexpr QColor kNoticeColour(192, 0, 0);

QString picked(const LookupRequest& request) {
    return gConsulta().ConsultaSearch(request).key();
}

} // namespace

frmTropaABM::frmTropaABM()
    : RecordScreen("frmTropaABM", "Ingreso y Control de Tropa", kBoxes, {"FechaDte", "Dte"}), m_checks(txtfields),
      m_heads(new HeadCountPanel(txtfields)), m_slaughter(new SlaughterPanel),
      m_destination(forms::dropList("cmbDestino", destinations())),
      m_sheetNotice(forms::notice("picAviso", "NO PUEDE MODIFICARSE YA QUE TIENE UNA PLANILLA DE FAENA ASIGNADA.",
                                  kNoticeColour, Qt::white)),
      m_unlock(forms::button("cmdModificar", "&Modificar",
                             [this] {
                                 bloqueaelementos(false);
                                 limitCommands({Command::Grabar});
                                 txtfields[ExpiryDate].setFocus();
                             })),
      m_takeRemnant(forms::button("cmdCargaRemanente", "Cargar &Remanente", [this] { cmdCargaRemanente_Click(); })),
      m_statusBar(new StatusBar) {
    using namespace forms;
    // Shown only for a lot on a slaughter sheet; hidden now, the layout does not measure them at every opening.
    m_sheetNotice->hide();
    m_unlock->hide();
    auto* tabs = named("SSTab1", new QTabWidget);
    tabs->addTab(entryTab(), " Ingreso de Tropa");
    tabs->addTab(new LotList, "Consulta");
    on(tabs, &QTabWidget::currentChanged, this, [this] { Hayremanente(); });

    setLayout(column({grow(tabs), m_statusBar}));
    layout()->setMenuBar(operationsMenu([this] { m_checks.askForSupplier(txtfields[Seller]); },
                                        [this] { m_checks.askForSupplier(txtfields[Carrier]); }));
    // The two buttons lie among the boxes, but Enter must go from box to box.
    tabOrder({findChild<QWidget*>("cmdActValor"), m_unlock, m_takeRemnant});
    setDesignSize(kDesignWidth, kDesignHeight);

    // What the panel stores by itself is guarded as a save is, and is then no change of another station's.
    m_slaughter->storeWith([this](qint64 id, const QString& column, Currency amount, bool quietly) {
        const BatchOutcome outcome = storeAmount(id, column, amount, loaded(), quietly);
        // A proposal at load is left for the next save to meet.
        if (!quietly && outcome.NroError == native::kRaised) {
            keepForReload();
            carryOut(Then::Reload);
        }
        return !outcome.HuboError;
    });

    auto& notes = dynamic_cast<QPlainTextEdit&>(*txtfields[Notes].widget());
    notes.setPlaceholderText(kNotesHint);
    notes.setToolTip(kNotesHint);
}

QWidget* frmTropaABM::entryTab() {
    using namespace forms;
    QGridLayout* boxes = fields({
        {"Fecha DT- e", txtfields[DteDate], row({stretch, m_takeRemnant})},
        {"Numero DT-e ", txtfields[Dte], row({stretch, "Fecha Vto.", txtfields[ExpiryDate]})},
        {"Comprador", txtfields[Buyer], m_checks.lblComprador},
        {"Cuit Comprador", txtfields[BuyerCuit]},
        {"Vendedor ", txtfields[Seller], m_checks.lblVendedor},
        {"Cuit Vendedor", txtfields[SellerCuit]},
        {"Provincia", txtfields[Province], m_checks.lblProvincia},
        {"Partido", txtfields[District]},
        {"Transportista  ", txtfields[Carrier], m_checks.lblTransportista},
        {"Patente", txtfields[Plate]},
        {"Nombre Chofer", txtfields[DriverName]},
        {"Numero de Guia", txtfields[Waybill]},
        {"Numero de Tropa", txtfields[LotNumber]},
        {"Corral", txtfields[Pen]},
        {"Autorizacion", txtfields[Authorisation], row({stretch, "Hora Ingreso", txtfields[ArrivalTime]})},
        {"Codigo Destino", m_destination},
    });
    QVBoxLayout* left = column({boxes, stretch, row({grow(m_sheetNotice), m_unlock})});
    QVBoxLayout* right = column({grow(m_heads), txtfields[Notes], m_slaughter});
    auto* tab = new QWidget;
    // On a small desktop the boxes scroll under the toolbar, which stays in sight.
    QLayout* body = row({grow(left, kLeftShare), grow(right, kRightShare)});
    body->setContentsMargins({});
    tab->setLayout(column({UtilTal1(), grow(scrolling("scrIngreso", body))}));
    return tab;
}

void frmTropaABM::Form_Load() {
    CargarBarraEstado(*m_statusBar);
    inicializa();
}

bool frmTropaABM::Form_KeyDown(const QKeyEvent& key) {
    // The list and the amounts are not bound boxes, but Enter leaves them all the same.
    QWidget* control = focusWidget();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter &&
        (control == m_destination || (qobject_cast<QLineEdit*>(control) && m_slaughter->isAncestorOf(control)))) {
        UtilCampos::MoverFoco(*this, key.key());
        return true;
    }
    return RecordScreen::Form_KeyDown(key);
}

void frmTropaABM::clearRecord() {
    m_refused.reset();
    RsTropa.Close();
    m_lot.reset();
    m_checks.clear();
    m_heads->clear();
    m_heads->setEditable(false);
    m_slaughter->clear();
    m_sheetNotice->hide();
    m_unlock->hide();
    Hayremanente();
}

void frmTropaABM::forgetRefused() {
    RecordScreen::forgetRefused();
    m_checks.clear();
    m_heads->clear();
}

// Checks and lookups.

bool frmTropaABM::CampoValida(BoundBox& box) {
    switch (box.Index) {
    case DteDate:
        if (!forms::checkDate(box))
            return false;
        // Once a lot is open its DT-e stays locked, also when its date can be corrected.
        if (!RsTropa.isOpen())
            txtfields[Dte].setEnabled(true);
        return true;
    case Dte:
        return checkDte(box);
    case ExpiryDate:
        return forms::checkDate(box);
    case LotNumber:
        return checkLotNumber(box);
    case Species:
    case Category:
    case HeadsReceived:
    case HeadsForSlaughter:
        return m_heads->check(box, Grabando());
    default:
        return m_checks.check(box, Grabando());
    }
}

bool frmTropaABM::checkDte(BoundBox& box) {
    if (box.isBlank())
        return forms::refuse(box, " Debe informar el DT-e !");
    if (Grabando())
        return true;
    qint64 id = std::exchange(IdTropaElegida, 0);
    if (const auto refused = std::exchange(m_refused, std::nullopt);
        refused && id == 0 && box.value() == refused->dte && txtfields[DteDate].value() == refused->day)
        id = refused->id;
    edit(id > 0 ? findById(id) : findByDte(box.value(), yearOf(txtfields[DteDate].value())));
    return true;
}

bool frmTropaABM::checkLotNumber(BoundBox& box) {
    if (box.isBlank())
        return forms::refuse(box, " Debe informar el Nro de Tropa!");
    const auto number = lotNumberOf(box.value());
    if (!number || mode() != Mode::Agregando)
        return true;
    const Recordset twin = findByNumber(*number, txtfields[Dte].value(), yearOf(txtfields[DteDate].value()));
    if (twin.Eof())
        return true;
    const QString dte = twin["Dte"].toText().trimmed();
    return confirm("El número de tropa informado ya existe con el Dte " + dte + "\r\n¿Desea continuar?", "Aviso",
                   Icon::Information) ||
           forms::refuse(box, " El numero de tropa informado ya existe, \r\nen el DTe " + dte +
                                  ", por favor ingrese uno nuevo ");
}

QString frmTropaABM::lookUp(BoundBox& box) {
    switch (box.Index) {
    case Dte: {
        const LikeResult lot = SubConsultaLike({.Tabla = box.Tag, .Texto = box.text()});
        IdTropaElegida = isBlank(lot.Resultado) ? 0 : Utilidades::AEntero(lot.Extra1);
        return lot.Resultado;
    }
    case DteDate:
    case ExpiryDate:
        return Utilidades::ElegirFecha(box.text());
    case Buyer:
        return picked(buyerList());
    case Seller:
    case Carrier:
        return SubConsultaLike({.Tabla = kSuppliers, .Texto = box.text()}).Resultado;
    case Province:
        return picked(provinceList());
    case District:
        pickDistrict();
        return {};
    case Species:
        return picked(speciesList());
    case Category: {
        const auto type = categoryType(txtfields[Species].value());
        return type ? picked(categoryList(*type)) : QString();
    }
    default:
        return {};
    }
}

/// The list gives a number, which goes to the hidden box; its check shows the name.
void frmTropaABM::pickDistrict() {
    const QString number = picked(districtList(txtfields[Province].value()));
    if (number.isEmpty())
        return;
    txtfields[DistrictNumber].setText(number);
    if (txtfields.check(txtfields[DistrictNumber]))
        txtfields[Carrier].setFocus();
}

// Showing a lot.

void frmTropaABM::edit(Recordset row) {
    m_lot = row.Eof() ? std::nullopt : std::optional(lotOf(row));
    RsTropa = std::move(row);
    beginEditing(m_lot ? Mode::Modificando : Mode::Agregando);
    m_heads->setEditable(true);
    if (m_lot)
        AsignarDatos(*m_lot);
    else
        txtfields[ExpiryDate].setFocus();
}

void frmTropaABM::AsignarDatos(const Lot& lot) {
    UtilCampos::AsignarCampos(txtfields, RsTropa);
    for (const Box date : {DteDate, ExpiryDate})
        txtfields[date].setText(shownDate(RsTropa[txtfields[date].DataField].toDate()));
    txtfields[ExpiryDate].setFocus();
    m_destination->setCurrentText(destinationItem(RsTropa["CodigoDestino"].toText()));
    m_heads->setLines(shownLines(lot.DetalleIngreso));
    // Before the panel, which may store a proposed live weight and say so.
    rememberLoaded(RsTropa);
    loaded().mustHoldAsRead("DetalleIngreso");
    m_slaughter->showLot(lot);
    if (lot.isOnSheet()) {
        // Keys typed ahead for the boxes must not land in the live weight.
        m_heads->focusGrid();
        bloqueaelementos(true);
        limitCommands({});
        m_sheetNotice->show();
        m_unlock->show();
    }
    m_checks.showLoaded();
    // Once the boxes show the lot as a save reads them: what it would write of them unchanged, another station's save
    // may have written meanwhile. Should that fail, such a save is refused as any change is.
    normaliseLoaded("frmTropaABM.AsignarDatos", [this] {
        const auto amounts = m_slaughter->shownAmounts();
        if (!amounts)
            return false;
        QString column;
        loaded().normalisedBy(updatedColumns(*amounts, column));
        return true;
    });
}

void frmTropaABM::bloqueaelementos(bool locked) {
    for (BoundBox& box : txtfields) {
        if (box.Index != Dte)
            box.setEnabled(!locked);
    }
    m_heads->setEditable(!locked);
}

void frmTropaABM::keepForReload() {
    // By its ID, as a lookup loads it: a remnant shares its source's DT-e and year.
    if (m_lot)
        m_refused = RefusedLot{m_lot->id, txtfields[Dte].value(), txtfields[DteDate].value()};
    RsTropa.Close();
    m_heads->setEditable(false);
    m_slaughter->clear();
    m_sheetNotice->hide();
    m_unlock->hide();
}

void frmTropaABM::limitCommands(std::initializer_list<Command> allowed) {
    using enum UtilTal::Command;
    UtilTal1()->Habilita({Nuevo, Grabar, Borrar, Planilla, Reporte}, false);
    UtilTal1()->Habilita({Cancelar, Cerrar}, true);
    UtilTal1()->Habilita(allowed, true);
}

// Saving and deleting.

RecordScreen::Then frmTropaABM::ActualizarDatos() {
    // Its column would take "4l" as 4 and "A7" as 0, and the lot would be weighed under another's number.
    if (!lotNumberOf(txtfields[LotNumber].value())) {
        forms::refuse(txtfields[LotNumber], " El Nro de Tropa debe ser un número entero de hasta 9 cifras!");
        return Then::Stay;
    }
    const auto amounts = m_slaughter->amounts();
    if (!amounts)
        return Then::Stay;

    // The lot, its hides and its remnant's source are stored together or not at all.
    Batch batch;
    QString column;
    const auto explain = [&](const Error& error) { return MensajeErrorActualizacion(error, column); };
    const StepResult built = runStep(explain, [&] {
        batch = Batch();
        ListaCampos columns =
            mode() == Mode::Agregando ? typedColumns(*amounts, column) : updatedColumns(*amounts, column);
        std::optional<Lot> before;
        if (mode() == Mode::Agregando) {
            columns.AgregaCampo("idPlanillaDelRemanente", m_lot ? m_lot->sheet : 0);
            batch << insertStatement(columns.AgregaCampo("FechaHoraAlta", FechaServidor()));
        } else {
            before = storedLot();
            if (!before)
                return;
            batch << updateStatement(before->id, columns.AgregaCampo("FechaHoraModificacion", FechaServidor()),
                                     loaded());
        }
        // The head counts are written only over those that were loaded, so the hides follow from those.
        const std::optional<Lot>& loadedLot = before ? m_lot : std::nullopt;
        bookHides(batch, txtfields[LotNumber].value(),
                  loadedLot ? std::optional(shownLines(loadedLot->DetalleIngreso)) : std::nullopt, m_heads->lines());
        if (IdOrigenRemanente() > 0)
            batch << remnantTaken(IdOrigenRemanente());
    });
    if (built != StepResult::Done || batch.isBlank())
        return Then::Stay;
    if (const BatchOutcome outcome = GActualizarDatoScript(batch); outcome.HuboError) {
        if (mode() != Mode::Modificando || outcome.NroError != native::kRaised)
            return Then::Stay;
        keepForReload();
        return Then::Reload;
    }
    fillMissingYears();
    return Then::Reset;
}

/// `column` names the one at hand, for the message of a failure.
ListaCampos frmTropaABM::typedColumns(const SlaughterPanel::Amounts& amounts, QString& column) {
    ListaCampos columns;
    for (const BoundBox& box : txtfields) {
        column = box.DataField;
        switch (box.Index) {
        case Species:
        case Category:
        case HeadsReceived:
        case HeadsForSlaughter:
        case DistrictNumber:
            break;
        case District:
            columns.AgregaCampoSegunTipo(RsTropa, "Partido", box.text());
            break;
        // The boxes show the day: an unchanged one keeps the time of day that is stored with it.
        case DteDate:
        case ExpiryDate:
            if (const Value stored = loaded().value(column);
                !stored.isNull() && regional::parseDate(box.text()) == stored.toDate())
                columns.AgregaCampo(column, stored);
            else
                columns.AgregaCampoSegunTipo(RsTropa, column, box.text());
            break;
        // As the buyer's row holds it, apostrophes and all, or the lot would name a buyer that does not exist.
        case Buyer:
            if (!box.isBlank()) {
                if (const Recordset buyer = findBuyer(box.value()); !buyer.Eof()) {
                    columns.addVerbatim(column, buyer["codigo"]);
                    break;
                }
            }
            columns.AgregaCampoSegunTipo(RsTropa, column, box.text());
            break;
        // Sibling programs read these three, and expect neither padding nor NULL.
        case Seller:
        case Carrier:
        case Notes:
            columns.AgregaCampo(column, sameText(box.text(), QString(kNotesHint)) ? QString() : box.value());
            break;
        default:
            columns.AgregaCampoSegunTipo(RsTropa, column, box.text());
        }
    }
    const QString destination = destinationCode(m_destination->currentText());
    m_destination->setCurrentText(destinationItem(destination));
    column = "DetalleIngreso";
    columns.AgregaCampo(column, writeHeadCounts(m_heads->lines()))
        .AgregaCampo("kgVivos", amounts.liveWeight)
        .AgregaCampo("valorTropa", amounts.value)
        .AgregaCampo("Anio", yearOf(txtfields[DteDate].value()))
        .AgregaCampo("CodigoDestino", destination);
    return columns;
}

ListaCampos frmTropaABM::updatedColumns(const SlaughterPanel::Amounts& amounts, QString& column) {
    // The DT-e is the lot's key on the screen, locked while the lot is open: as typed it would lose what the save rules
    // drop from it.
    return typedColumns(amounts, column).without(txtfields[Dte].DataField);
}

std::optional<Lot> frmTropaABM::storedLot() {
    if (m_lot) {
        if (const Recordset row = findById(m_lot->id); !row.Eof())
            return lotOf(row);
    }
    showMessage("No existe la tropa " + txtfields[LotNumber].value() + " con el dte " + txtfields[Dte].value(),
                Icon::Information);
    return std::nullopt;
}

bool frmTropaABM::ValidaBaja() {
    const auto lot = storedLot();
    if (!lot)
        return false;
    if (IdOrigenRemanente() > 0) {
        // Either way the screen is emptied, for the lot to be loaded again.
        std::ignore = discardRemnant(lot->id);
        inicializa();
        return false;
    }
    if (lot->isOnSheet())
        showMessage("La tropa " + QString::number(lot->number) + " con el dte " + lot->dte.trimmed() +
                        " YA TIENE ASIGNADA UNA PLANILLA DE MATANZA ",
                    Icon::Information);
    return !lot->isOnSheet();
}

RecordScreen::Then frmTropaABM::BorrarDatos() {
    // A refusal has been told; the screen is emptied all the same, for the lot to be loaded again.
    if (m_lot)
        std::ignore = lots::remove(*m_lot, loaded());
    return Then::Reset;
}

// Remnants.

void frmTropaABM::cmdCargaRemanente_Click() {
    if (const QString id = picked(waitingRemnants()); !id.isEmpty()) {
        if (Recordset source = findById(Utilidades::AEntero(id)); !source.Eof())
            enterRemnantOf(std::move(source));
    }
    Hayremanente();
}

void frmTropaABM::enterRemnantOf(Recordset source) {
    const Lot lot = lotOf(source);
    HeadCounts heads = leftOver(readHeadCounts(lot.DetalleIngreso), weighedCarcasses(lot));
    if (!heads.empty())
        heads.emplace_back();

    inicializa();
    edit(std::move(source));
    setMode(Mode::Agregando);
    loaded() = {};
    for (const Box date : {DteDate, ExpiryDate})
        txtfields[date].setText(regional::formatDate(RsTropa[txtfields[date].DataField].toDate()));
    m_heads->setLines(heads);
    m_slaughter->showAsRemnantOf(lot);
    m_sheetNotice->hide();
    m_unlock->hide();
    bloqueaelementos(false);
    limitCommands({Command::Grabar, Command::Borrar});
    txtfields[ExpiryDate].setFocus();
}

qint64 frmTropaABM::IdOrigenRemanente() const {
    return m_lot && mode() == Mode::Agregando ? m_lot->id : 0;
}

void frmTropaABM::Hayremanente() {
    runStep(gBase().reportedAs("Hayremanente"), [this] { forms::setBold(*m_takeRemnant, anyRemnantWaits()); });
}
