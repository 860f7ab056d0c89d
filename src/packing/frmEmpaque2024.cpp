#include "packing/frmEmpaque2024.h"

#include "app/ProgramState.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "app/StatusBar.h"
#include "app/WindowLook.h"
#include "db/DB_Dll.h"
#include "packing/BoxGrid.h"
#include "packing/Cuts.h"
#include "packing/Orders.h"
#include "packing/PieceDisplay.h"
#include "packing/PieceList.h"
#include "packing/ScaleOptions.h"
#include "platform/forms/Layout.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"
#include "startup/Startup.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollArea>

using namespace packing;
using regional::formatNumber;
using Utilidades::ANumero;

namespace {

constexpr BoxSpec kFields[] = {
    {"PIEZA", "PIEZA", 25},
    {"secuencia"},
    {"kilos", "", 0, 2400},
    {"Categoria", "X_KR_ARTICULOS", 100, 1800},
    {"FECHA", "FECHA", 10, 1500},
    {"KilosAnimal", "", 0, 1200},
    {"IdPreparacion", "X_KQ_TROPA_EMPAQUE_CAB", 0, 1200},
    {"IdTropa", "", 100, 1200},
    {"Piezas", "", 100, 900},
};
constexpr auto kCopiesKey = "CopiasEmpaquePrimario";
// The piece frame and the pieces of the order share their row; secondary packing identifies no pieces, so there the
// list takes a third of it.
constexpr int kPieceFrameShare = 4;
constexpr int kPieceListShare = 5;
constexpr int kSecondaryPieceListShare = 2;

} // namespace

frmEmpaque2024::frmEmpaque2024() : BoundScreen("frmEmpaque2024", "EMPAQUE", kFields) {
    using namespace forms;
    m_scaleOptions = new ScaleOptions(m_scale);
    m_statusBar = new StatusBar;
    m_pieceRow = row({grow(pieceFrame(), kPieceFrameShare), grow(pieceListFrame(), kPieceListShare)});
    QLayout* commands = commandRow();
    QLayout* order = orderRow();
    // On a small desktop the piece, the scale and the boxes scroll between the commands, which stay in sight.
    QLayout* work = column({grow(m_pieceRow, 2), scaleFrame(), grow(boxArea(), 3)});
    work->setContentsMargins({});
    setLayout(column({commands, order, grow(scrolling("scrEmpaque", work)), labelRow(), m_scaleOptions, m_statusBar}));
    setDesignSize(18600, 9700);
    setDialogBorder();
    setUpFields();

    onKey(Qt::Key_F5, [this] { ConsultarCampo(); });
    m_scale.weighed = [this](Currency kilos) { showReading(kilos); };
    m_scale.readingLost = [this] { showReading(std::nullopt); };
}

void frmEmpaque2024::Form_Load() {
    // The station can be a program of its own.
    if (!gBase().gOpenFlag) {
        InicioSistema();
        AplicarSkin();
    }
    CargarBarraEstado(*m_statusBar);
    m_mode = launchedAs(u"S") ? Mode::Secondary : launchedAs(u"Edita") ? Mode::Edit : Mode::Primary;
    if (m_mode == Mode::Primary)
        m_ovine = askIfOvine();
    inicializa();
    showMode();
    ignoringErrors("frmEmpaque2024.Form_Load", [this] { m_scaleOptions->load(); });
    m_weigh->setEnabled(m_scaleOptions->usesScale());
    ignoringErrors("frmEmpaque2024.Form_Load", [this] {
        if (const Currency copies = ANumero(Cfg(kCopiesKey)); copies != 0)
            m_copies = copies;
    });

    txtfields[Date].setText(regional::formatDate(FechaServidor().date()));
    const int order = UltimoIngresoAbierto(m_mode == Mode::Secondary);
    txtfields[Order].setText(QString::number(order));
    CargarTropasPreparadas(order);
    cargaTropa(order);
    if (m_mode != Mode::Secondary)
        txtfields[m_mode == Mode::Primary ? PieceKey : Order].setFocus();
}

void frmEmpaque2024::showMode() {
    const bool secondary = m_mode == Mode::Secondary;
    const bool editing = m_mode == Mode::Edit;
    setWindowTitle(secondary ? "EMPAQUE SECUNDARIO" : "EMPAQUE PRIMARIO");
    m_title->setText(editing ? "EDICION DE EMPAQUE" : windowTitle());
    m_printLabels->setText(secondary ? "&Imprimir Etiqueta Secundaria(Externa)"
                                     : "&Imprimir Etiqueta primaria(interna)");
    m_pieceRow->setStretch(1, secondary ? kSecondaryPieceListShare : kPieceListShare);
    m_confirmEdits->setVisible(editing);
    m_boxes->editable = editing;
    if (editing) {
        for (QWidget* control : std::initializer_list<QWidget*>{m_pieceFrame, m_pieces, m_products})
            control->setEnabled(false);
    }
}

void frmEmpaque2024::Form_Unload() {
    GrabaDfg(kCopiesKey, formatNumber(m_copies));
    m_scaleOptions->GrabaBalanza();
}

/// Readies the screen for the next piece or order. The order's number and the piece list stay.
void frmEmpaque2024::inicializa() {
    m_pieceFrame->setEnabled(m_mode != Mode::Secondary);
    m_pieces->setEnabled(true);
    m_scaleFrame->setEnabled(false);
    m_confirmEdits->setEnabled(false);

    m_limits = WeightLimits::configured();
    m_minimum->setText("Minimo Permitido : " + formatNumber(m_limits.PesoMinimo) + " kg");
    m_maximum->setText("Maximo Permitido : " + formatNumber(m_limits.PesoMaximo) + " kg");

    m_products->clear();
    m_boxes->inicializaGrid();
    m_pickedBox = 0;
    m_productName->clear();
    m_display->InicializaDetalle();
    for (const Field field : {Product, Sequence, PieceKilos})
        txtfields[field].clear();
}

/// Typing on "Confirma Pesada" means that the weight is not right yet.
bool frmEmpaque2024::Form_KeyDown(const QKeyEvent& key) {
    const QString typed = key.text().trimmed();
    if (!m_confirmBox->hasFocus() || typed.isEmpty() || !typed[0].isPrint())
        return false;
    txtfields[Kilos].setFocus();
    return true;
}

bool frmEmpaque2024::CampoValida(BoundBox& box) {
    switch (box.Index) {
    case Order:
        CmdIniciar_Click();
        return true;
    case PieceKey:
        return identifyPiece(box);
    case PieceKilos:
        return checkPieceKilos(box);
    case Product:
        return checkProduct(box);
    case Kilos:
        if (box.isBlank())
            txtfields[Product].setFocus();
        else
            CmdAgregar_Click();
        return true;
    default:
        return true;
    }
}

/// Tells the operator when a weight is out of the limits.
bool frmEmpaque2024::acceptsKilos(const QString& kilos) {
    const QStringList objections = m_limits.objections(ANumero(kilos));
    if (!objections.isEmpty())
        showMessage(objections.first(), Icon::Information, "Aviso al operador...");
    return objections.isEmpty();
}

void frmEmpaque2024::ConsultarCampo() {
    if (!m_gridIsCurrent)
        cmdConsultar();
}

QString frmEmpaque2024::lookUp(BoundBox& box) {
    if (box.Index == Order)
        return pickOrder();
    if (box.Index == Product) {
        m_pickedBox = 0;
        return pickProduct(m_ovine);
    }
    // A picked piece goes through "Cargar  >", which does more than Enter in its field.
    if (const std::optional<QString> label = box.Index == PieceKey ? pickFreePiece(m_ovine) : std::nullopt) {
        if (label->isEmpty()) {
            forms::refuse(box, kNoSuchPiece);
        } else {
            box.setText(*label);
            CmdCargar_Click();
        }
    }
    return {};
}
