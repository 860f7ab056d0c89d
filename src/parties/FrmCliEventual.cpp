#include "parties/FrmCliEventual.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Cuit.h"
#include "parties/ModCuitAFIP.h"
#include "parties/Provinces.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"
#include "widgets/Tresvolim.h"

namespace {

enum Box { Name, Street, Locality, Iva, Document, DocumentType, Province, TradeName, PostalCode, Mail, Phone };

constexpr auto kPostalCodes = "ta_codigospostales";
constexpr int kTextLength = 150;
constexpr int kDocumentLength = 13;
constexpr int kCodeLength = 4;
constexpr int kDocumentWidth = 1900;
constexpr int kCodeWidth = 800;
constexpr BoxSpec kBoxes[] = {
    {"CONTACTO", "", kTextLength},
    {"CALLE", "", kTextLength},
    {"LOCALIDAD", "", kTextLength},
    {"IVA", "TA_CONDIVA", kCodeLength, kCodeWidth},
    {"NUMERO_DOCUMENTO", "", kDocumentLength, kDocumentWidth},
    {"DOCUMENTOTIPO", "TA_TIPODOCUMENTO", kCodeLength, kCodeWidth},
    {"PROVINCIA", "TA_ESTADOS", kCodeLength, kCodeWidth},
    {"FANTASIA", "", kTextLength},
    {"CPOSTAL", kPostalCodes, kCodeLength, kCodeWidth},
    {"MAIL", "", kTextLength},
    {"FAX", "", kTextLength},
};
constexpr std::pair<Box, const char*> kToolTips[] = {
    {Document, "Número de Documento"}, {Street, "Calle"}, {Locality, "Localidad"},
    {Iva, "Condición de I.V.A."},      {Mail, "EMAIL"},   {Phone, "Celular"},
};

constexpr auto kNothing = "...";
constexpr auto kDefaultIvaCondition = "1";
constexpr auto kFinalConsumer = "3";
constexpr auto kCuitType = "1";
constexpr auto kDniType = "3";
constexpr int kDniLength = 8;
constexpr int kStatusPoints = 12;
constexpr int kStatusLines = 3;

Recordset findCode(const QString& table, const QString& code, const QString& column = "Codigo") {
    return gBase().findRow(table, code, column, {.throws = true});
}

QLabel* statusLabel() {
    QLabel* status = forms::notice("LblProceso", kNothing, {}, {});
    QFont font = status->font();
    font.setPointSize(kStatusPoints);
    status->setFont(font);
    // A long message of the tax authority must not resize the dialog; its box shows it whole.
    status->setFixedHeight(kStatusLines * status->fontMetrics().lineSpacing() + 2 * status->margin());
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return status;
}

} // namespace

FrmCliEventual::FrmCliEventual()
    : BoundScreen("FrmCliEventual", "Cliente | Cliente Eventual", kBoxes),
      m_documentType(forms::dataLabel("lblDetalle(0)")), m_province(forms::dataLabel("lblDetalle(1)")),
      m_ivaCondition(forms::dataLabel("lblDetalle(3)")), m_status(statusLabel()),
      m_habitual(forms::button("CmdAceptar", "[F2] Cliente &Habitual", [this] { CmdAceptar_Click(); })),
      m_occasional(forms::button("CmdEventual", "[F3] Cliente &Eventual", [this] { CmdEventual_Click(); })) {
    setDialogBorder();
    arrange();
    for (BoundBox& box : txtfields)
        box.checkOnLeave = BoundBox::LeaveCheck::Always;
    for (const auto& [box, tip] : kToolTips)
        txtfields[box].widget()->setToolTip(tip);
    m_popup = new Tresvolim(*this, txtfields);

    onKey(Qt::Key_F2, [this] { m_habitual->click(); });
    onKey(Qt::Key_F3, [this] { m_occasional->click(); });
    // Through the buttons, which are off while the register is asked.
    onKey(Qt::Key_F5, [this] { findChild<QPushButton*>("cmdConsultar")->click(); });
    onKey(Qt::Key_F7, [this] { findChild<QPushButton*>("CmdValidaCuit")->click(); });
    closeOnEscape();
}

void FrmCliEventual::arrange() {
    using namespace forms;
    auto* fetch = button("CmdValidaCuit", "[F7] &Obtener Datos AFIP", [this] { CmdValidaCuit_Click(); });
    auto* certificate = button("CmdConstancia", "&Descargar constancia inscripcion", [this] { CmdConstancia_Click(); });
    auto* lookUp = button("cmdConsultar", "[F5]  Co&nsultar", [this] { Consultar(); });
    auto* cancel = cancelButton("CmdCancelar", "[ESC] &Cancelar", [this] { close(); });
    m_commands = {fetch, certificate, lookUp, m_habitual, m_occasional};
    BoundBoxes& box = txtfields;
    setLayout(column({fields({{"CUIT / DNI", row({box[Document], fetch, certificate, stretch})},
                              {"Nombre", box[Name]},
                              {"Fantasia", box[TradeName]},
                              {"Domicilio", box[Street]},
                              {"Localidad", row({grow(box[Locality]), "CP", box[PostalCode]})},
                              {"Codigo Prov.", box[Province], m_province},
                              {"Cond. de IVA:", box[Iva], m_ivaCondition},
                              {"Tipo Doc.", box[DocumentType], m_documentType},
                              {"E - MAIL.........:", box[Mail]},
                              {"Tel / Celular..:", box[Phone]}}),
                      row({m_occasional, m_habitual, lookUp, cancel}), m_status}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Enter in the document goes on to the name, not to the buttons beside it.
    tabOrder({box[Document], box[Name], box[TradeName], box[Street], box[Locality], box[PostalCode], box[Province],
              box[Iva], box[DocumentType], box[Mail], box[Phone], m_occasional, m_habitual, lookUp, cancel, fetch,
              certificate});
}

void FrmCliEventual::askFor(const QString& document) {
    load();
    txtfields[DocumentType].clear();
    txtfields[Document].setText(document.left(kDocumentLength));
    txtfields[Document].setFocus();
    showModal();
}

QString FrmCliEventual::typedName() const {
    return txtfields["CONTACTO"].text();
}

QString FrmCliEventual::typedDocument() const {
    return txtfields["NUMERO_DOCUMENTO"].text();
}

QString FrmCliEventual::genericAccount() const {
    return accounts::genericAccount(kind());
}

void FrmCliEventual::Form_Load() {
    txtfields[Iva].setText(kDefaultIvaCondition);
    txtfields.check(txtfields[Iva]);
    txtfields[Document].setFocus();
    if (EsDesdeMaestro) {
        m_habitual->setText("[F2] Aceptar");
        m_occasional->setEnabled(false);
        m_occasional->hide();
    } else if (!esCliente) {
        setWindowTitle("Carga de Datos de Proveedores");
        m_occasional->setText("[F3] Proveedor &Eventual");
        m_habitual->setText("[F2] Proveedor &Habitual");
    }
    Form_Activate();
}

void FrmCliEventual::Form_Activate() {
    if (esCliente && !EsDesdeMaestro && settingIsYes("AltaClientesSoloEventuales")) {
        m_habitual->setEnabled(false);
        m_status->setText("segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL");
    }
}

bool FrmCliEventual::CampoValida(BoundBox& box) {
    switch (box.Index) {
    case Province:
        return box.isBlank() || describe(box, *m_province, "La Provincia ingresada no existe");
    case Iva:
        return checkIvaCondition(box);
    case DocumentType:
        return describe(box, *m_documentType, "El tipo de documento ingresado no existe");
    case PostalCode:
        completeAddress(box);
        return true;
    default:
        return true;
    }
}

/// A refusal only stops Enter and the arrows: it leaves the focus alone, so Tab, the mouse, F2 and F3 go on.
bool FrmCliEventual::describe(const BoundBox& box, QLabel& description, const QString& refusal) {
    description.setText(kNothing);
    if (box.isBlank())
        return true;
    const Recordset row = findCode(box.Tag, box.value());
    if (row.Eof()) {
        gCartel().CartelCerrar();
        m_status->setText(refusal);
        return false;
    }
    description.setText(row["Descripcion"].toText());
    return true;
}

bool FrmCliEventual::checkIvaCondition(const BoundBox& box) {
    if (!describe(box, *m_ivaCondition, "La condicion de Iva ingresada no existe"))
        return false;
    if (!box.isBlank())
        txtfields[DocumentType].setText(box.value() == kFinalConsumer ? kDniType : TipoDocumentoCuit());
    return true;
}

void FrmCliEventual::completeAddress(const BoundBox& postalCode) {
    if (postalCode.isBlank())
        return;
    const Recordset row = findCode(kPostalCodes, postalCode.value(), "cp");
    if (row.Eof())
        return;
    if (const QString locality = row["Localidad"].toText(); txtfields[Locality].isBlank() && !locality.isEmpty())
        txtfields[Locality].setText(locality);
    if (txtfields[Province].isBlank())
        txtfields[Province].setText(row["idProvincia"].toText());
}

void FrmCliEventual::Consultar() {
    if (m_popup->isVisible()) {
        BoundBox& box = *txtfields.CampoActual();
        box.setText(m_popup->currentCode());
        box.setFocus();
        m_popup->hide();
    }
    runStep(reportedAs("Consultar"), [this] { cmdConsultar(); });
}

QString FrmCliEventual::lookUp(BoundBox& box) {
    const TableChoice choice = ConsultaTabla(box.Tag);
    if (box.Index == PostalCode && !choice.key.isEmpty()) {
        if (const Recordset row = findCode(kPostalCodes, choice.key, "cp"); !row.Eof()) {
            txtfields[Province].setText(row["idProvincia"].toText().trimmed());
            txtfields.check(txtfields[Province]);
        }
        txtfields[Locality].setText(choice.extra);
    }
    return choice.key;
}

accounts::PartyData FrmCliEventual::typedParty() {
    return {.name = txtfields[Name].text(),
            .tradeName = txtfields[TradeName].text(),
            .street = txtfields[Street].text(),
            .locality = txtfields[Locality].text(),
            .postalCode = txtfields[PostalCode].text(),
            .province = txtfields[Province].text(),
            .ivaCondition = txtfields[Iva].text(),
            .documentType = txtfields[DocumentType].text(),
            .document = txtfields[Document].text(),
            .mail = txtfields[Mail].text(),
            .phone = txtfields[Phone].text()};
}

void FrmCliEventual::CmdAceptar_Click() {
    if (!EsDesdeMaestro) {
        gCodigo = accounts::findOrCreate(kind(), typedParty());
        // The caller would take an accepted dialog without a code for an occasional party.
        if (gCodigo.isEmpty()) {
            m_status->setText("No se pudo crear la cuenta");
            return;
        }
    }
    Aceptar = true;
    hide();
}

void FrmCliEventual::CmdEventual_Click() {
    accounts::ensureGenericAccount(kind(), txtfields[Province].text());
    Aceptar = true;
    hide();
}

void FrmCliEventual::CmdValidaCuit_Click() {
    m_status->setText("Procesando...");
    m_status->repaint();
    const QString typed = txtfields[Document].text();
    const bool isDni = Utilidades::QuitarCaracteres(typed, u".").size() == kDniLength;
    const StepResult result = runStep(reportedAs("CMDVALIDACUIT"), [&] {
        if (!ValidaCuit(typed, isDni ? kDniType : kCuitType)) {
            m_status->setText("El Cuit Informado no es válido!");
            return;
        }
        const QString cuit = Utilidades::QuitarCaracteres(typed, u"-/. ");
        if (const auto taxpayer = askRegister(cuit)) {
            fillFrom(*taxpayer, cuit);
            m_status->setText(kNothing);
        }
    });
    if (result != StepResult::Done)
        m_status->setText(kNothing);
}

/// Nothing after a failure, of which the operator has been told once.
std::optional<afip::Taxpayer> FrmCliEventual::askRegister(const QString& cuit) {
    try {
        const LongWork work(*this, m_commands);
        return consultaPadronContribuyentesAFIP(cuit);
    } catch (const Error& error) {
        logError("consultaPadronContribuyentesAFIP", error.description());
        // No box is filled, so their descriptions still hold.
        showFailure(error.description());
        return std::nullopt;
    }
}

void FrmCliEventual::fillFrom(const afip::Taxpayer& taxpayer, const QString& cuit) {
    // What may fail comes first, so that the boxes are filled all or none.
    const QString province = CodProvincia(taxpayer.Provincia);
    const QString documentType = TipoDocumentoCuit();

    if (txtfields[TradeName].isBlank())
        txtfields[TradeName].setText(txtfields[Name].text());
    txtfields[Name].setText(taxpayer.Denominacion.left(kTextLength));
    txtfields[Street].setText(taxpayer.Direccion.left(kTextLength));
    txtfields[Locality].setText(taxpayer.Localidad.left(kTextLength));
    txtfields[Document].setText(cuit);
    txtfields[Iva].setText(ivaConditionOf(taxpayer));
    txtfields[DocumentType].setText(documentType);
    txtfields[Province].setText(province);
    txtfields[PostalCode].setText(taxpayer.cod_postal);
    for (const Box box : {Province, Iva, DocumentType})
        txtfields.check(txtfields[box]);
    if (taxpayer.Localidad.isEmpty())
        txtfields.check(txtfields[PostalCode]);
}

void FrmCliEventual::CmdConstancia_Click() {
    try {
        UtilSistema::EjecutarShell(registrationCertificateAddress(txtfields[Document].value()));
    } catch (const Error& error) {
        showFailure(error.description());
    }
}

void FrmCliEventual::showFailure(const QString& message) {
    m_status->setText(message);
    forms::setColours(*m_status, Qt::white, Qt::black);
    showMessage(message, Icon::Information, "Atencion");
}
