// The controls of the packing screen, from top to bottom.

#include "packing/frmEmpaque2024.h"

#include "packing/BoxGrid.h"
#include "packing/PieceDisplay.h"
#include "packing/PieceList.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Step.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"

#include <QListWidget>

using namespace forms;

namespace {

constexpr int kTitlePoints = 14;
constexpr int kWeightPoints = 18;
constexpr int kProductPoints = 11;
constexpr QColor kLightYellow(255, 255, 192);
// The least room of the lists that give way to the rest, in twips: some rows of each in sight. On a desktop too small
// for that, the window scrolls.
constexpr QSize kLeastPieceList(3000, 1200);
constexpr QSize kLeastBoxGrid(6000, 1800);
constexpr QSize kLeastProductList(2400, 1800);

void enlarge(QWidget& widget, int points) {
    QFont font = widget.font();
    font.setPointSize(points);
    font.setBold(true);
    widget.setFont(font);
}

/// For a control that takes the room left to it, down to `least` twips.
template <class Control>
Control* yielding(Control* control, QSize least) {
    control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    control->setMinimumSize(scaled(least.width()), scaled(least.height()));
    return control;
}

} // namespace

QPushButton* frmEmpaque2024::command(const QString& name, const QString& text, void (frmEmpaque2024::*handler)()) {
    return button(name, text, [this, handler] { (this->*handler)(); });
}

QPushButton* frmEmpaque2024::orderCommand(const QString& name, const QString& text, void (frmEmpaque2024::*handler)()) {
    return m_orderCommands.emplace_back(command(name, text, handler));
}

QLayout* frmEmpaque2024::commandRow() {
    m_title = notice("lblTitulo", {}, QColor(0x1F, 0x3A, 0x5F), Qt::white);
    enlarge(*m_title, kTitlePoints);
    return row({command("cmdImprimirRomaneoInterno", "P&lanilla", &frmEmpaque2024::cmdImprimirRomaneoInterno_Click),
                command("CmdConsulta", "C&onsultar", &frmEmpaque2024::ConsultarCampo),
                command("CmdInicializa", "Ca&ncelar", &frmEmpaque2024::inicializa),
                button("CmdCancelar", "&Salir", [this] { close(); }), grow(m_title)});
}

QLayout* frmEmpaque2024::orderRow() {
    m_finishedMark = notice("LblFinalizada", {}, Qt::darkGreen, Qt::white);
    m_finishedMark->setMargin(0);
    m_finishedMark->setWordWrap(false);
    m_finishedMark->setMinimumWidth(scaled(3000));
    m_finishedMark->hide();
    return row({"Orden de Produccion", txtfields[Order],
                command("CmdIniciar", "&Cargar", &frmEmpaque2024::CmdIniciar_Click),
                command("CmdNueva", "Nue&va ", &frmEmpaque2024::CmdNueva_Click), "Fecha", txtfields[Date], "Tropa",
                txtfields[Lot], orderCommand("CmdFinalizar", "&Finalizar", &frmEmpaque2024::CmdFinalizar_Click),
                orderCommand("CmdColector", "Colec&tor", &frmEmpaque2024::CmdColector_Click), stretch, m_finishedMark});
}

QWidget* frmEmpaque2024::pieceFrame() {
    m_identify = orderCommand("CmdCargar", "Car&gar  >", &frmEmpaque2024::CmdCargar_Click);
    m_identify->setFocusPolicy(Qt::NoFocus);
    m_display = new PieceDisplay;
    m_pieceCount = textBox("TxtTotal", 750);
    m_pieceCount->setReadOnly(true);
    m_pieceCount->setFocusPolicy(Qt::NoFocus);
    m_pieceCount->setAlignment(Qt::AlignRight);
    m_pieceCount->setText("0");
    m_pieceFrame =
        frame("FrmFaena", "Pieza",
              column({row({"Identificacion de Pieza ", grow(txtfields[PieceKey]), m_identify}), m_display,
                      row({"Kg Actual", txtfields[PieceKilos], stretch,
                           orderCommand("CmdOtro", "Agr&egr/Modif", &frmEmpaque2024::CmdOtro_Click),
                           orderCommand("CmdBorrar", "&Borrar", &frmEmpaque2024::CmdBorrar_Click)}),
                      row({"Total Animales:", m_pieceCount, stretch, "Total  Cabezas", label("LblCantidad", "0")})}));
    return m_pieceFrame;
}

QWidget* frmEmpaque2024::pieceListFrame() {
    m_pieces = yielding(new PieceList, kLeastPieceList);
    m_pieces->chosen = [this](const QString& key) { ListVTropas_ItemClick(key); };

    m_cuts = dropList("cmbCortes");
    m_cuts->setEditable(true);
    m_cuts->setInsertPolicy(QComboBox::NoInsert);
    m_cuts->setCompleter(nullptr);
    m_cuts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    on(m_cuts, &QComboBox::activated, this, [this] { cmbCortes_Click(); });
    on(m_cuts->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbCortes_Change(); });
    on(m_cuts->lineEdit(), &QLineEdit::returnPressed, this, [this] { txtfields[PieceCount].setFocus(); });

    return frame("FrmTropas", "Piezas de la orden", column({grow(m_pieces), row({"Corte", grow(m_cuts)})}));
}

QWidget* frmEmpaque2024::scaleFrame() {
    m_productName = dataLabel("lblCategoria", {});
    setBold(*m_productName);
    m_weigh = button("CMdPesar", "&PESAR", [this] { m_scale.requestWeight(); });
    m_confirmBox = command("CmdAgregar", "Confirma Pesa&da", &frmEmpaque2024::CmdAgregar_Click);
    m_scaleFrame = frame("FrmBalanza", "Balanza",
                         row({"Producto", txtfields[Product], grow(m_productName), "Piezas", txtfields[PieceCount],
                              "KILOS", txtfields[Kilos], m_weigh, m_confirmBox}));
    return m_scaleFrame;
}

QLayout* frmEmpaque2024::boxArea() {
    m_boxes = yielding(new BoxGrid, kLeastBoxGrid);
    m_boxes->picked = [this](int picked) { MSFlexGrid5_Click(picked); };
    m_boxes->acceptsKilos = [this](const QString& kilos) { return acceptsKilos(kilos); };
    on(m_boxes, &FlexGrid::gotFocus, this, [this] { m_gridIsCurrent = true; });
    m_confirmEdits = command("cmdConfirmar", "Confirmar &Modificacion", &frmEmpaque2024::cmdConfirmar_Click);
    m_minimum = label("lblMinimo");
    m_maximum = label("lblMaximo");

    m_productsCaption = dataLabel("lblArticulos", "Productos");
    m_products = yielding(named("LstProductos", new QListWidget), kLeastProductList);
    m_products->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_products->setTextElideMode(Qt::ElideNone);
    // A name longer than the list is wide goes on in a second line rather than off its edge.
    m_products->setWordWrap(true);
    enlarge(*m_products, kProductPoints);
    for (const auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated})
        on(m_products, signal, this, [this](QListWidgetItem* item) { LstProductos_Click(item->text()); });

    QLayout* commands =
        row({orderCommand("CmdBorrarCuarteo", "Borr&ar", &frmEmpaque2024::CmdBorrarCuarteo_Click),
             orderCommand("cmdReimprimirUno", "&Reimprimir/Modificar", &frmEmpaque2024::cmdReimprimirUno_Click),
             m_confirmEdits, stretch, m_minimum, "  ", m_maximum});
    return row({grow(column({grow(m_boxes), commands}), 4), grow(column({m_productsCaption, grow(m_products)}))});
}

QLayout* frmEmpaque2024::labelRow() {
    m_printLabels = command("CmdPrimario", "&Imprimir etiquetas", &frmEmpaque2024::CmdPrimario_Click);
    m_frozen = checkBox("CHKCONGELADO", "CONGELADO");
    m_vacuum = checkBox("CHKALVACIO", "ENVASADO AL VACIO");
    m_printsBoxLabels = checkBox("ChkImprimir", "Imprimir etiqueta");
    m_printsBoxLabels->setChecked(true);
    m_onScreen = checkBox("chkPantalla", "Por Pantalla");
    return row({m_printLabels, m_frozen, m_vacuum, m_printsBoxLabels, m_onScreen, stretch});
}

void frmEmpaque2024::setUpFields() {
    // A check records a box or reserves a piece, so only a key asks for it.
    for (BoundBox& box : txtfields)
        box.checkOnLeave = BoundBox::LeaveCheck::Never;
    txtfields[Date].setEnabled(false);
    txtfields[Lot].setEnabled(false);
    txtfields[PieceKey].movesOn = false;

    BoundBox& kilos = txtfields[Kilos];
    kilos.movesOn = false;
    kilos.takesFocusColour = false;
    setColours(*kilos.widget(), Qt::black, Qt::green);
    enlarge(*kilos.widget(), kWeightPoints);
    setColours(*txtfields[PieceKilos].widget(), kLightYellow);
    for (const Field weight : {Kilos, PieceKilos}) {
        txtfields[weight].lineEdit()->setAlignment(Qt::AlignRight);
        txtfields[weight].setText("0");
    }

    on(&txtfields, &BoundBoxes::gotFocus, this, [this] { m_gridIsCurrent = false; });
    on(&txtfields, &BoundBoxes::lostFocus, this, [this](const BoundBox& box) {
        if (box.Index == PieceKilos)
            ignoringErrors("frmEmpaque2024.setUpFields",
                           [&] { m_display->Diferencia(Utilidades::ANumero(box.text())); });
    });
    on(&txtfields, &BoundBoxes::changed, this, [this](const BoundBox& box) {
        if (box.Index == Kilos)
            m_kilosAreRead = false;
        // With nothing to identify, the button leaves the focus in the field, and Tab passes it by.
        if (box.Index == PieceKey)
            m_identify->setFocusPolicy(box.text().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    });
}
