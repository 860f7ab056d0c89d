// The article screen's field checks and lookups, its price arithmetic, and the loading of a stored article.

#include "app/Formats.h"
#include "app/Settings.h"
#include "articles/FrmArtAlta.h"
#include "articles/PictureBox.h"
#include "db/DB_Dll.h"
#include "lookup/AccountSearch.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/SubConsultaLike.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/UtilCampos.h"
#include "platform/text/Codes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kLongestAmount = 10;
constexpr int kHighestVatRate = 100;

} // namespace

bool FrmArtAlta::CampoValida(BoundBox& box) {
    QString refusal;
    if (runStep(gBase().reportedAs("CAMPO_VALIDA"), [&] { refusal = check(box); }) == StepResult::Aborted)
        return false;
    if (!refusal.isEmpty())
        showMessage(refusal, Icon::Critical, "Aviso al operador...");
    return refusal.isEmpty();
}

QString FrmArtAlta::check(BoundBox& box) {
    switch (box.Index) {
    case Codigo:
        // A click during the save would refill the screen under it.
        if (!Grabando)
            checkBarCode();
        break;
    case Descripcion:
        if (m_priceAfterDescription->isChecked())
            txtfields[Precio].setFocus();
        break;
    case Utl_P1:
        box.setText(regional::formatNumber(amountIn(Utl_P1)));
        CalcularPrecio(Utl_P1, true);
        break;
    case Costo:
        return checkAmount(box, UltimoCosto, "COSTO");
    case Precio:
        return checkAmount(box, UltimoPrecio, "precio");
    case TasaIVA:
        return checkVatRate();
    case CuentaProveedor:
        return checkSupplier();
    case CodigoArtProveedor:
        warnOfRepeatedSupplierCode();
        break;
    default:
        for (const CodedField& field : kCodedFields) {
            if (field.code == box.Index)
                checkCode(field);
        }
    }
    return {};
}

void FrmArtAlta::checkBarCode() {
    const QString barCode = txtfields[Codigo].value();
    // A click has already put the focus where the operator wants it.
    QWidget* clicked = focusWidget() == txtfields[Codigo].widget() ? nullptr : focusWidget();
    Modificando = false;
    if (!barCode.isEmpty()) {
        if (const Recordset row = articles::findByBarCode(barCode); row.Eof())
            lookUpNewBarCode(barCode);
        else
            AsignarDatos(row);
    }
    if (m_preview->picture().isNull() && m_downloadPicture->isChecked())
        DescargarImagen();
    if (clicked)
        clicked->setFocus();
    else
        txtfields[Precio].setFocus();
}

void FrmArtAlta::lookUpNewBarCode(const QString& barCode) {
    const MasterAnswer answer = ObtenerDescMaestra(barCode);
    m_loaded = {.barCode = barCode};
    BoundBox& description = txtfields[Descripcion];
    if (!answer.description.isEmpty()) {
        description.setText(answer.description);
    } else if (m_keepValues->isChecked()) {
        txtfields[IdArticulo].clear();
        showMessage("El producto no existe, complete la descripcion para darlo de alta!", Icon::Information,
                    "Atenciòn");
    } else if (!answer.failed || !description.lineEdit()->isModified()) {
        // What the operator has typed outlives a service that fails.
        description.clear();
    }
}

void FrmArtAlta::checkCode(const CodedField& field) {
    BoundBox& code = txtfields[field.code];
    if (code.isBlank())
        return;
    const Recordset row = gBase().findRow(field.table.name, code.value(), field.table.codeColumn, {.throws = true});
    if (row.Eof()) {
        TxtDesc[field.description].setFocus();
        return;
    }
    showEntry(field, code.value(), row["Descripcion"].toText());
    if (field.code == IdRubro)
        m_weighable->setChecked(row["pesable"].toBool());
}

QString FrmArtAlta::checkAmount(BoundBox& box, Currency& last, const QString& name) {
    const auto which = static_cast<Box>(box.Index);
    ignoringErrors("FrmArtAlta.checkAmount", [&] {
        if (const Currency amount = amountIn(which); amount != last && !Grabando) {
            CalcularPrecio(which, false);
            last = amount;
        }
    });
    if (box.text().size() > kLongestAmount)
        return "Verifique el campo " + name + ", limite 10 caracteres";
    return {};
}

QString FrmArtAlta::checkVatRate() {
    Currency rate;
    if (!ignoringErrors("FrmArtAlta.checkVatRate", [&] { rate = amountIn(TasaIVA); }) || rate < 0 ||
        rate > kHighestVatRate)
        return "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    if (rate != 0 && !EsAlicuotaIvaValida(rate))
        return "Alicuota de IVA no habilitada en configuración";
    return {};
}

QString FrmArtAlta::checkSupplier() {
    BoundBox& box = txtfields[CuentaProveedor];
    m_supplierName->setText("...");
    if (box.isBlank())
        return {};
    const auto account = ExisteCuenta(box.value());
    if (!account)
        return "El Codigo Ingresado es inexistente!!!";
    box.setText(account->row["Codigo"].toText().trimmed());
    if (!Utilidades::EstaEnLista(account->row["TipoVista"].toText(), {"PR", "CL"}))
        return "El Codigo Ingresado no Corresponde a un Proveedor ";
    showSupplierName();
    return {};
}

void FrmArtAlta::warnOfRepeatedSupplierCode() {
    const QString code = txtfields[CodigoArtProveedor].value();
    if (!Modificando && !code.isEmpty() && articles::isSupplierCodeInUse(txtfields[CuentaProveedor].value(), code)) {
        showMessage("El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, puede continuar",
                    Icon::Information, "Atencion");
    }
}

QString FrmArtAlta::lookUp(BoundBox& box) {
    QString picked;
    runStep(reportedAs("Consultar"), [&] {
        if (box.Tag != articles::kArticles) {
            picked = ConsultaTabla(box.Tag).key;
            return;
        }
        picked = SubConsultaLike({.Tabla = "X_KR_Articulos"}).Resultado;
        if (picked.isEmpty())
            return;
        if (const Recordset row = articles::findByCode(picked); !row.Eof()) {
            picked.clear();
            txtfields[Codigo].setText(row["CodigoBarra"].toText().trimmed());
            AsignarDatos(row);
        }
    });
    return picked;
}

Currency FrmArtAlta::amountIn(Box box) {
    return Utilidades::ANumero(txtfields[box].text());
}

/// A changed cost or utility gives the price, and a changed price the utility.
void FrmArtAlta::CalcularPrecio(Box campo, bool desdeUtilidad) {
    if (Grabando)
        return;
    // An amount that is too large leaves the boxes as they are.
    ignoringErrors("FrmArtAlta.CalcularPrecio", [&] {
        std::optional<Currency> vatRate;
        if (ConIvaMaestro && !m_exempt->isChecked())
            vatRate = amountIn(TasaIVA) == 0 ? articles::generalVatRate() : amountIn(TasaIVA);
        if (!desdeUtilidad && campo == Precio) {
            const Currency utility = articles::utilityOf(amountIn(Costo), amountIn(Precio), vatRate);
            txtfields[Utl_P1].setText(regional::formatNumber(utility));
        } else if (amountIn(Utl_P1) > 0) {
            UltimoPrecio = articles::priceOf(amountIn(Costo), amountIn(Utl_P1), vatRate);
            txtfields[Precio].setText(FmtMoneda(UltimoPrecio));
        }
    });
}

void FrmArtAlta::AsignarDatos(const Recordset& row) {
    Modificando = true;
    UtilCampos::AsignarCampos(txtfields, row);
    m_exempt->setChecked(row["Exento"].toBool());
    m_weighable->setChecked(row["Pesable"].toBool());
    showStatus("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS", Qt::white);
    CodArtNuevo = txtfields[IdArticulo].value();
    m_loaded = {.code = CodArtNuevo,
                .barCode = row["CodigoBarra"].toText().trimmed(),
                .description = row["Descripcion"].toText().trimmed()};
    m_filledFor.reset();

    pIdLista = articles::saleListSetting();
    // Whatever goes wrong, the previous article's price must not stay.
    txtfields[Precio].clear();
    ignoringErrors("FrmArtAlta.AsignarDatos",
                   [&] { txtfields[Precio].setText(articles::salePrice(row, pIdLista).toText()); });
    ignoringErrors("FrmArtAlta.AsignarDatos", [this] {
        UltimaTasaIva = amountIn(TasaIVA) == 0 ? articles::generalVatRate() : amountIn(TasaIVA);
        txtfields[TasaIVA].setText(regional::formatNumber(UltimaTasaIva));
    });
    UltimoPrecio = amountIn(Precio);
    UltimoCosto = amountIn(Costo);
    CalcularPrecio(Precio, false);
    VerRelacion();
    // Should the list not be read, its price row counts as unread, and a save refuses to write over one.
    QString list;
    ignoringErrors("FrmArtAlta.AsignarDatos", [&] { list = articles::storedPriceList(); });
    m_loaded.rows = articles::loadedArticle(row, list);
    // Before the services fill any box: what a save of the article as it is stored writes, another station's save
    // may have written meanwhile. Should that fail, such a save is refused as any change is.
    normaliseLoaded("FrmArtAlta.AsignarDatos", [&] {
        std::optional<articles::Article> untouched = typedArticle(true);
        if (!untouched)
            return false;
        untouched->IdArticulo = row["IdArticulo"].toText();
        for (const CodedField& field : kCodedFields) {
            QString& code = ((*untouched).*field.entry).code;
            code = articles::storedCode(field.table, code);
        }
        articles::normalisedBy(m_loaded.rows, *untouched, articles::priceTarget(EsRetail));
        return true;
    });

    const bool hasOwnPicture = showStoredPicture(m_loaded.code);
    ObtenerDescMaestra2025(m_loaded.barCode, hasOwnPicture ? Fill::Prices : Fill::PricesAndPicture);
}

/// Puts beside each code its description.
void FrmArtAlta::VerRelacion() {
    for (const CodedField& field : kCodedFields) {
        const QString code = txtfields[field.code].value();
        if (code.isEmpty())
            TxtDesc[field.description].clear();
        else
            showEntry(field, code, gBase().DatosTabla(field.table.name, code, "Descripcion", field.table.codeColumn));
    }
    showSupplierName();
}

void FrmArtAlta::showEntry(const CodedField& field, const QString& code, const QString& stored) {
    BoundBox& description = TxtDesc[field.description];
    description.setText(stored);
    m_shownEntries[static_cast<size_t>(field.description)] = ShownEntry{code, stored, description.text()};
}

void FrmArtAlta::showSupplierName() {
    const QString account = txtfields[CuentaProveedor].value();
    m_supplierName->setText(account.isEmpty() ? "..." : gBase().DatosTabla("MA_CUENTAS", account, "DESCRIPCION"));
    m_supplierName->setToolTip(m_supplierName->text().toHtmlEscaped());
}
