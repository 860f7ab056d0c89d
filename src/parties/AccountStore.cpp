#include "parties/AccountStore.h"

#include "app/AccountPlan.h"
#include "app/ListaCampos.h"
#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Codes.h"

using Utilidades::FormatoCodigo;

namespace accounts {

namespace {

/// What tells the customers' accounts from the suppliers'.
struct Ledger {
    const char* view;
    const char* viewType;
    const char* parentSetting;
    QString GlobalSettings::*parent;
    const char* genericSetting;
};

constexpr Ledger kCustomers{"VT_CLIENTES", "CL", "TituloClientes", &GlobalSettings::gTituloClientes,
                            "CUENTACONSUMIDORFINAL"};
constexpr Ledger kSuppliers{"VT_PROVEEDORES", "PR", "TituloProveedores", &GlobalSettings::gTituloProveedores,
                            "CUENTAPROVEEDORESVARIOS"};

constexpr auto kFirstCode = "   1";
constexpr auto kNoText = ".";
constexpr int kStreetLength = 50;
constexpr int kPunctuatedCuitLength = 13;

const Ledger& ledgerOf(Party kind) {
    return kind == Party::Customer ? kCustomers : kSuppliers;
}

/// Where the last level in use ends; 0 for a chart of fewer than two levels.
int accountCodeLength() {
    const AccountLevels digits = DigitosPlanCuentas();
    if (digits.Capitulo == 0 || digits.SubCapitulo == 0)
        return 0;
    int length = digits.Capitulo + digits.SubCapitulo;
    for (const int level : {digits.Rubro, digits.SubRubro, digits.Cuenta, digits.SubCuenta}) {
        if (level == 0)
            break;
        length += level;
    }
    return length;
}

/// `forInsert` reads it inside the transaction that inserts the account, under its lock.
QString nextCode(const Ledger& ledger, bool forInsert = false) {
    const QString& parent = gSettings().*ledger.parent;
    const int ownDigits = accountCodeLength() - static_cast<int>(parent.size());
    if (parent.isEmpty() || ownDigits <= 0)
        throw Error(errors::kInvalidArgument,
                    QString("No se puede formar el código de la cuenta: verifique \"%1\" y los dígitos del plan de "
                            "cuentas en la configuración")
                        .arg(ledger.parentSetting));
    if (forInsert)
        gBase().requireTransaction();
    const Recordset highest = gBase().query(
        sql::format("SELECT MAX(CODIGO) AS CODIGO FROM ??WHERE SUBSTRING(CODIGO, 1, ?) = ?", sql::Raw{ledger.view},
                    sql::Raw{forInsert ? DB_Dll::kHeldForUpdate : " with(nolock) "}, parent.size(), parent));
    const QString own = highest[0].toText().trimmed().mid(parent.size());
    const QStringView digits(own.begin(), std::ranges::find_if_not(own, [](QChar c) { return c.isDigit(); }));
    return parent + QString::number(digits.toULongLong() + 1).rightJustified(ownDigits, u'0');
}

/// A CUIT without its separators if it has them, and with them if not.
QString otherSpelling(const QString& document) {
    if (document.size() == kPunctuatedCuitLength)
        return Utilidades::QuitarCaracteres(document, u"-/.");
    return document.left(2) + '-' + document.mid(2, 8) + '-' + document.right(1);
}

QString findByDocument(const Ledger& ledger, const QString& document) {
    for (const QString& spelling : {document, otherSpelling(document)}) {
        // A blank one would find whoever else has no document.
        if (isBlank(spelling))
            break;
        const Recordset row = gBase().findRow(ledger.view, spelling, "NUMERO_DOCUMENTO", {.throws = true});
        if (!row.Eof())
            return row["Codigo"].toText();
    }
    return {};
}

QString unlessBlank(const QString& text, const QString& fallback) {
    return isBlank(text) ? fallback : text;
}

QString unlessEmpty(const QString& text, const QString& fallback) {
    return text.isEmpty() ? fallback : text;
}

QString purchaseDefault(const QString& key) {
    const QString code = Cfg(key).trimmed();
    return code.isEmpty() || code == "0" ? kFirstCode : FormatoCodigo(code);
}

QString accountInsert(const Ledger& ledger, const QString& code, const QString& name) {
    // Suppliers too are entered in the sales book: the accounting programs expect it.
    return sql::format("INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, AJUSTE, INDICE, BLOQUEO, "
                       "LIBRO_IVA_COMPRAS, LIBRO_IVA_VENTAS, BIENES, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) "
                       "VALUES (?, 0, ?, 0, 0, 0, 0, 0, 1, 0, 0, ?, 0)",
                       code, name, ledger.viewType);
}

QString detailsInsert(Party kind, const QString& code, const PartyData& party) {
    const auto addressPart = kind == Party::Customer ? unlessBlank : unlessEmpty;
    ListaCampos columns;
    columns.addVerbatim("CODIGO", code)
        .addVerbatim("CALLE", addressPart(party.street, kNoText).left(kStreetLength))
        .addVerbatim("CPOSTAL", addressPart(party.postalCode, "1"))
        .addVerbatim("LOCALIDAD", addressPart(party.locality, kNoText))
        .addVerbatim("PROVINCIA", unlessBlank(FormatoCodigo(party.province), kFirstCode))
        .addVerbatim("PAIS", kFirstCode)
        .addVerbatim("DOCUMENTO_TIPO", unlessBlank(party.documentType, kFirstCode))
        .addVerbatim("IVA", unlessBlank(party.ivaCondition, kFirstCode))
        .addVerbatim("FAX", party.phone.trimmed());
    if (kind == Party::Customer) {
        columns.addVerbatim("CONTACTO", party.tradeName)
            .addVerbatim("NUMERO_DOCUMENTO", party.document)
            .addVerbatim("IDCOND_CPRA_VTA", FormatoCodigo(Cfg("CondicionVentaDefault")))
            .addVerbatim("IdLISTA", Cfg("MELV_LISTAPR"))
            .addVerbatim("CLASE", Cfg("ClaseDePrecioDefault"))
            .addVerbatim("IDMOTIVOVTA", FormatoCodigo(Cfg("MotivoVentasDefault")))
            .addVerbatim("MAIL", party.mail);
    } else {
        columns.addVerbatim("CONTACTO", unlessEmpty(party.tradeName, kNoText))
            .addVerbatim("NUMERO_DOCUMENTO", unlessEmpty(party.document, "111"))
            .addVerbatim("IDCOND_CPRA_VTA", purchaseDefault("CondicionCompraDefault"))
            .addVerbatim("IdLISTA", "")
            .addVerbatim("CLASE", "")
            .addVerbatim("IdMotivoCpra", purchaseDefault("MotivoComprasDefault"))
            .addVerbatim("FCC_Sin_OC", 1);
    }
    return ArmaSentenciaSQL(columns, "MA_CUENTASADIC");
}

QString create(Party kind, const PartyData& party) {
    // An account without its details is in no view, and its code would block the next one for good. Of two stations
    // that create one at once, the second waits for the first and takes the next code.
    Transaction transaction = gBase().transaction();
    const QString code = nextCode(ledgerOf(kind), true);
    // An account that the view does not show may have the code.
    if (gBase().ExisteEnTabla("MA_CUENTAS", code, "Codigo", {.throws = true}))
        return {};
    gBase().execute(accountInsert(ledgerOf(kind), code, party.name));
    if (!gBase().ExisteEnTabla("MA_CUENTASADIC", code, "Codigo", {.throws = true}))
        gBase().execute(detailsInsert(kind, code, party));
    transaction.commit();
    return code;
}

QString showingFailure(const std::function<QString()>& settle) {
    QString code;
    tellingErrors([&] { code = settle(); });
    return code;
}

PartyData genericParty(Party kind, const QString& province) {
    if (kind == Party::Supplier)
        return {.name = "Proveedores Varios", .document = "11111"};
    return {.name = "Consumidor Final",
            .province = province,
            .ivaCondition = "3",
            .documentType = "3",
            .document = "99999999995"};
}

} // namespace

QString findOrCreate(Party kind, const PartyData& party) {
    return showingFailure([&] {
        const QString found = findByDocument(ledgerOf(kind), party.document.trimmed());
        return found.isEmpty() ? create(kind, party) : found;
    });
}

QString genericAccount(Party kind) {
    return Cfg(ledgerOf(kind).genericSetting).trimmed();
}

void ensureGenericAccount(Party kind, const QString& province) {
    if (!genericAccount(kind).isEmpty())
        return;
    const QString code = showingFailure([&] { return create(kind, genericParty(kind, province)); });
    if (!code.isEmpty())
        GrabaDfg(ledgerOf(kind).genericSetting, code);
}

QString UltimoClienteProveedor(Party kind) {
    QString code;
    runStep(reportedAs("UltimoClienteProveedor"), [&] { code = nextCode(ledgerOf(kind)); });
    return code;
}

} // namespace accounts
