// The article screen's controls and commands.

#include "articles/FrmArtAlta.h"

#include "app/FormLayouts.h"
#include "app/ProgramState.h"
#include "app/Settings.h"
#include "app/SuiteStore.h"
#include "articles/Numbering.h"
#include "articles/PictureBox.h"
#include "articles/ReferencePrices.h"
#include "articles/web/ArticleService.h"
#include "articles/web/WebRequest.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/UtilCampos.h"
#include "platform/forms/Utilidades.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Regional.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QScrollArea>

using namespace forms;

namespace {

constexpr int kLongCode = 3000;
constexpr int kShortCode = 800;
constexpr int kAmount = 1500;
// The boxes and their commands take this many parts of the width, the picture one.
constexpr int kFieldsShare = 3;
constexpr BoxSpec kBoxes[] = {
    {"IdArticulo", articles::kArticles, 25, kLongCode},
    {"Descripcion", "", 150},
    {"Precio", "", 0, kAmount},
    {"IdUnidad", articles::kUnits.name, 4, kShortCode},
    {"IdRubro", articles::kSections.name, 4, kShortCode},
    {"IdTipo", articles::kBrands.name, 4, kShortCode},
    {"IdFamilia", articles::kFamilies, 4},
    {"Costo", "", 0, kAmount},
    {"Codigo", articles::kArticles, 25, kLongCode},
    {"TasaIVA", "", 0, kAmount},
    {"Utl_P1", "", 0, kAmount},
    {"CodigoArtProveedor", "", 25, kLongCode},
    {"CuentaProveedor", "vt_proveedores", 15, 1800},
    {"RutaImagen", "", 150},
};
constexpr BoxSpec kDescriptionBox{.MaxLength = 150};
constexpr BoxSpec kDescriptionBoxes[] = {kDescriptionBox, kDescriptionBox, kDescriptionBox};

constexpr auto kSearchAddress = "https://www.google.com/search?q=";
constexpr auto kKeepValuesKey = "Valor";

QString keepValuesSection() {
    return gState().ClaveSesion + "LimpiarPantallaDeArticulos";
}

QCheckBox* boundCheckBox(int index, const QString& dataField, const QString& caption) {
    QCheckBox* box = checkBox(QString("ChkFields(%1)").arg(index), caption);
    box->setProperty("DataField", dataField);
    return box;
}

} // namespace

FrmArtAlta::FrmArtAlta()
    : BoundScreen("FrmArtAlta", "Articulos", kBoxes), TxtDesc(*this, kDescriptionBoxes, "TxtDesc") {
    m_banner =
        notice("Label1", "Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra", Qt::red, Qt::white);
    QLabel* hint =
        label("Label2", "Puede obtener los datos desde la base de codigos de barra (F7) o completar los datos "
                        "y pulsar F2 para dar de alta el producto desde esta misma pantalla. El Rubro unidad "
                        "y Marca pueden ser cambiados.");
    hint->setWordWrap(true);
    m_status = dataLabel("LblProceso");
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setWordWrap(true);
    // A failure takes three lines, and no text from outside may resize the window.
    m_status->setFixedHeight(3 * fontMetrics().lineSpacing() + 4 * m_status->frameWidth());
    m_offers = new ReferencePrices("ListView1");

    // On a small desktop the boxes and the picture scroll, while the commands below them stay in sight.
    QLayout* boxes = row({grow(articleFields(), kFieldsShare), grow(picture())});
    boxes->setContentsMargins({});
    setLayout(column({m_banner, hint, scrolling("scrArticulo", boxes),
                      row({grow(column({stretch, commands()}), kFieldsShare), grow(pictureCommands())}), m_status,
                      options(), notice("Label5", "PRECIOS DE REFERENCIA", Qt::black, Qt::white), grow(m_offers),
                      row({label("Label4(2)", "<Haga doble click en un item para abrir la oferta>"), stretch,
                           label("Label3", "Pulse ESC para cerrar esta pantalla. ")})}));
    setDialogBorder();
    setDesignSize(13800, 8900);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    wireBoxes();
    onKey(Qt::Key_F2, [this] { CmdAlta_Click(); });
    onKey(Qt::Key_F7, [this] { CmdMaestro_Click(); });
    onKey(Qt::Key_Escape, [this] { CmdCancelar_Click(); });
}

QLayout* FrmArtAlta::articleFields() {
    m_supplierName = dataLabel("lblDesc(4)");
    m_list = dataLabel("LblLista", "LISTA:");
    m_vatNote = label("lblPreciosIva", "El precios de Venta informado incluye IVA");
    m_exempt = boundCheckBox(0, "Exento", "Exento de IVA");
    m_weighable = boundCheckBox(1, "Pesable", "Producto para Balanza");
    setBold(*m_list);
    const auto coded = [this](const CodedField& field) {
        return row({txtfields[field.code], grow(TxtDesc[field.description])});
    };
    return fields(
        {{label("Label9", "Codigo de Barras"), row({txtfields[Codigo], stretch, "Codigo :", txtfields[IdArticulo]})},
         {"Descripción", txtfields[Descripcion]},
         {"Unidad Medida:", coded(kUnit)},
         {"Rubro:", coded(kSection)},
         {"Marca", coded(kBrand)},
         {"Codigo Proveedor", row({txtfields[CuentaProveedor], grow(m_supplierName)})},
         {"Artículo Proveedor", txtfields[CodigoArtProveedor]},
         {"Costo......................", txtfields[Costo]},
         {label("lbRubro(4)", "Utilidad"), row({txtfields[Utl_P1], "%", stretch})},
         {"Alicuota de IVA......", row({txtfields[TasaIVA], "%", m_vatNote, stretch})},
         {"Precio de venta....", row({txtfields[Precio], grow(m_list)})},
         {{}, row({m_exempt, m_weighable, stretch})}});
}

QLayout* FrmArtAlta::commands() {
    // Only F2's button lets the box that is left be checked: the others look at that box themselves, or drop it.
    return row({button("CmdAlta", "[F2] &Grabar", [this] { CmdAlta_Click(); }),
                cancelButton("CmdConsultar", "[F5] &Consultar", unlessSaving([this] { cmdConsultar(); })),
                cancelButton("CmdMaestro", "[F7] &Obtener de Base Maestra", [this] { CmdMaestro_Click(); }),
                cancelButton("Command1", "Comman&d1", unlessSaving([this] {
                                 ObtenerDescMaestra2025(txtfields[Codigo].value(), Fill::WholeScreen);
                             })),
                cancelButton("CmdCancelar", "[ESC] Ca&ncelar", [this] { CmdCancelar_Click(); })});
}

QLayout* FrmArtAlta::picture() {
    m_preview = new PictureBox("PicLogo");
    m_pictureMessage = dataLabel("lblMensaje");
    m_pictureMessage->setWordWrap(true);
    return column({grow(m_preview), m_pictureMessage});
}

QLayout* FrmArtAlta::pictureCommands() {
    return column({row({button("CmdPegar", "&PEGAR", unlessSaving([this] { CmdPegar_Click(); })),
                        button("CmdBuscar1", "&Buscar", unlessSaving([this] { choosePicture(); }))}),
                   row({button("CmdGoogle", "Goog&le", unlessSaving([this] { searchTheWeb(); })),
                        button("CmdQuitar1", "&Quitar", unlessSaving([this] { removePicture(); }))})});
}

QLayout* FrmArtAlta::options() {
    const auto remembered = [this](const QString& name, const QString& caption) {
        return checkBox(name, caption, [this, name] { GrabarConfigFormulario(*this, {.control = name}); });
    };
    m_useMasterBase = remembered("ChkBaseMaestra", "Buscar en Base Maestra");
    m_downloadPicture = remembered("ChkBuscarImagen", "Descargar imagen ");
    m_priceAfterDescription = remembered("ChkOrdenDP", "Descripcion y precio");
    m_priceCheckMode = remembered("ChkControlPrecios", "Modo control de precio. ");
    m_priceCheckMode->setToolTip("solo pide codigo de barra");
    m_keepValues = checkBox("ChkLimpiar", "&Mantener valores al grabar", [this] { saveKeepValuesOption(); });
    for (QCheckBox* option :
         {m_useMasterBase, m_downloadPicture, m_priceAfterDescription, m_priceCheckMode, m_keepValues})
        skipLeaveCheck(*option);
    return row({m_useMasterBase, m_downloadPicture, m_priceAfterDescription, m_priceCheckMode, m_keepValues, stretch});
}

void FrmArtAlta::wireBoxes() {
    for (BoundBox& box : txtfields) {
        box.checkOnLeave = box.Index == Descripcion ? BoundBox::LeaveCheck::Never : BoundBox::LeaveCheck::Always;
        box.takesFocusColour = false;
    }
    setBold(*txtfields[Descripcion].widget());
    setBold(*txtfields[Precio].widget());
    for (const Box amount : {Costo, Utl_P1, TasaIVA, Precio})
        txtfields[amount].lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    on(&txtfields, &BoundBoxes::gotFocus, this, [this](BoundBox& box) {
        setColours(*box.widget(), Qt::cyan, Qt::black);
        if (m_priceCheckMode->isChecked() && box.Index != Codigo)
            later(this, [this] { txtfields[Codigo].setFocus(); });
    });
    on(&txtfields, &BoundBoxes::lostFocus, this,
       [](BoundBox& box) { setColours(*box.widget(), Qt::white, Qt::black); });

    // The save stores the description under the code beside it, so the old code's name must not outlive that code.
    for (const CodedField& field : kCodedFields) {
        on(txtfields[field.code].lineEdit(), &QLineEdit::textEdited, this, [&description = TxtDesc[field.description]] {
            if (!description.lineEdit()->isModified())
                description.clear();
        });
    }
}

Handler FrmArtAlta::unlessSaving(Handler command) {
    return [this, command = std::move(command)] {
        if (!Grabando)
            command();
    };
}

void FrmArtAlta::Form_Load() {
    m_banner->setHidden(DesdeConsulta);
    inicializa();
    CarpetaImagenes = ImagesFolder::configured();
    DigitosCodigoEAN = articles::scaleLabelDigits();
    m_useMasterBase->setChecked(!articleServicePrefix().isEmpty());
    m_keepValues->setChecked(suiteValue(keepValuesSection(), kKeepValuesKey).trimmed() == "1");
}

void FrmArtAlta::Form_Activate() {
    const QPoint place = pos();
    for (const QCheckBox* option : {m_downloadPicture, m_useMasterBase, m_priceAfterDescription, m_priceCheckMode})
        LeerConfigFormulario(*this, {.control = option->objectName()});
    // That also restores the window's place, which must not undo a move after every message box.
    if (std::exchange(m_wasActive, true))
        move(place);
}

bool FrmArtAlta::Form_KeyDown(const QKeyEvent& /*key*/) {
    return Grabando;
}

void FrmArtAlta::closeEvent(QCloseEvent* event) {
    if (Grabando)
        event->ignore();
    else
        BoundScreen::closeEvent(event);
}

void FrmArtAlta::Form_Unload() {
    GrabarConfigFormulario(*this);
    saveKeepValuesOption();
}

void FrmArtAlta::saveKeepValuesOption() const {
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, keepValuesSection(), kKeepValuesKey,
                            m_keepValues->isChecked() ? "1" : "0");
}

void FrmArtAlta::inicializa() {
    if (m_keepValues->isChecked()) {
        txtfields[IdArticulo].clear();
    } else {
        UtilCampos::LimpiarCampos(txtfields);
        showSupplierName();
    }
    UtilCampos::LimpiarCampos(TxtDesc);
    m_shownEntries = {};
    m_exempt->setChecked(false);
    m_weighable->setChecked(false);
    clearPicture();
    txtfields[RutaImagen].clear();
    txtfields[Codigo].setFocus();
    m_loaded = {};
    m_filledFor.reset();
    UltimoPrecio = UltimoCosto = 0;

    EsRetail = settingIsYes("RETAIL");
    ConIvaMaestro = settingIsYes("MaestroArticuloConIva");
    m_vatNote->setVisible(ConIvaMaestro || EsRetail);
    if (UltimaTasaIva == 0)
        ignoringErrors("FrmArtAlta.inicializa", [this] { UltimaTasaIva = articles::generalVatRate(); });
    txtfields[TasaIVA].setText(regional::formatNumber(UltimaTasaIva));

    pIdLista = articles::isPurchasesProgram() ? QString() : articles::saleListSetting();
    QString listName;
    ignoringErrors("FrmArtAlta.inicializa", [&] { listName = articles::priceListName(pIdLista); });
    m_list->setText(articles::isPurchasesProgram() ? "Lista: COMPRA" : "Lista: " + pIdLista + ' ' + listName);
    showStatus({}, Qt::white);
}

/// Paints at once, since a request may follow.
void FrmArtAlta::showStatus(const QString& text, const QColor& background) {
    m_status->setText(text);
    setColours(*m_status, background, Qt::black);
    m_status->repaint();
}

void FrmArtAlta::PonerCodigo() {
    txtfields[Codigo].setText(std::exchange(CodArtNuevo, {}).trimmed());
}

void FrmArtAlta::CmdAlta_Click() {
    if (Grabando)
        return;
    Grabando = true;
    const auto finish = qScopeGuard([this] { Grabando = false; });
    pAceptar = true;
    if (!txtfields[Descripcion].isBlank()) {
        pAceptar = AltaArticulos();
        if (pAceptar) {
            inicializa();
            showStatus("Se ha grabado correctamente el articulo " + CodArtNuevo.trimmed(), Qt::white);
        }
    }
    CodArtNuevo = m_lastBarCodeAsked.trimmed();
    if (!DesdeConsulta)
        hide();
}

void FrmArtAlta::CmdCancelar_Click() {
    if (Grabando)
        return;
    pAceptar = false;
    close();
}

void FrmArtAlta::CmdMaestro_Click() {
    if (Grabando)
        return;
    startAfresh(txtfields[Codigo].text());
    txtfields.check(txtfields[Codigo]);
}

void FrmArtAlta::searchTheWeb() {
    UtilSistema::EjecutarShell(kSearchAddress + URLEncode(txtfields[Descripcion].value(), UrlBlank::Plus));
}
