#include "lookup/AccountSearch.h"

#include "app/ProgramState.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

constexpr auto kChartOfAccounts = "MA_CUENTAS";
constexpr QStringView kDocumentSeparators = u"-/\\. ";
constexpr int kTitleLength = 3;

std::optional<Recordset> unlessEmpty(Recordset rows) {
    return rows.Eof() ? std::nullopt : std::optional(std::move(rows));
}

std::optional<Recordset> rowsWith(const QString& source, const char* column, const QString& code) {
    // A blank would find the first account that has no optional code.
    if (isBlank(code))
        return std::nullopt;
    return unlessEmpty(gBase().AbrirRecordset(
        sql::format("SELECT * FROM ? with(nolock) WHERE ? = ?", sql::Raw{source}, sql::Raw{column}, code)));
}

FoundAccount underOwnCode(Recordset row, bool byOptionalCode) {
    QString code = row["Codigo"].toText();
    return {std::move(code), std::move(row), byOptionalCode};
}

/// An account under the customers' title that was never marked as a customer is missing from their view.
bool markAsCustomer(const QString& view, const QString& code) {
    return sameText(view, u"VT_CLIENTES") && code.trimmed().size() > kTitleLength &&
           sameText(code.left(kTitleLength), gSettings().gTituloClientes.left(kTitleLength)) &&
           rowsWith(kChartOfAccounts, "CODIGO", code.trimmed()) &&
           gBase().EjecutaConsultaSQL(sql::format("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = ?", code));
}

std::optional<FoundAccount> findBranch(const QString& code, int branch) {
    auto row = unlessEmpty(gBase().AbrirRecordset(sql::format(
        "SELECT * FROM ma_cuentassuc with(nolock) WHERE CODIGO = ? and SUCURSAL = ?", code.trimmed(), branch)));
    return row ? std::optional(FoundAccount{code, std::move(*row)}) : std::nullopt;
}

std::optional<FoundAccount> findParty(const QString& view, const QString& code) {
    auto row = rowsWith(view, "CODIGO", code.trimmed());
    if (!row && markAsCustomer(view, code))
        row = rowsWith(view, "CODIGO", code.trimmed());
    if (row)
        return FoundAccount{code, std::move(*row)};
    row = rowsWith(view, "CODIGOOPCIONAL", code.trimmed());
    return row ? std::optional(underOwnCode(std::move(*row), true)) : std::nullopt;
}

std::optional<FoundAccount> findInChart(const QString& code, FirstBy first) {
    const bool optionalFirst = first == FirstBy::OptionalCode;
    for (const bool byOptionalCode : {optionalFirst, !optionalFirst}) {
        auto row = rowsWith(kChartOfAccounts, byOptionalCode ? "CodigoOpcional" : "Codigo", code);
        if (row && optionalFirst && !byOptionalCode)
            return FoundAccount{code, std::move(*row)};
        if (row)
            return underOwnCode(std::move(*row), byOptionalCode);
    }
    return std::nullopt;
}

Answer askOperator(const Error& error) {
    return showMessage({error.description(), "Aviso al Operador", Icon::Critical, Buttons::AbortRetryIgnore});
}

} // namespace

std::optional<FoundAccount> ExisteCliPro(const QString& view, const QString& code, int branch) {
    std::optional<FoundAccount> account;
    runStep(reportedAs("ExisteCliPro"), [&] {
        account = branch > 0 ? findBranch(code, branch)
                             : findParty(sameText(view, u"MA_CUENTASSUC") ? kChartOfAccounts : view, code);
    });
    return account;
}

QString bareDocument(const QString& document) {
    return Utilidades::QuitarCaracteres(document, kDocumentSeparators);
}

QStringList documentSpellings(const QString& document) {
    constexpr int kLongestUnpunctuated = 6;
    const QString bare = bareDocument(document);
    QStringList spellings{document, bare};
    if (bare.size() > kLongestUnpunctuated) {
        for (const QChar separator : kDocumentSeparators)
            spellings << bare.left(2) + separator + bare.mid(2).chopped(1) + separator + bare.back();
    }
    spellings.removeIf([](const QString& spelling) { return isBlank(spelling); });
    spellings.removeDuplicates();
    return spellings;
}

QString BuscaCuentaPorDocumento(const QString& document, Party party) {
    const QString view = party == Party::Customer ? "VT_CLIENTES" : "VT_PROVEEDORES";
    for (const QString& spelling : documentSpellings(document)) {
        const Recordset row = gBase().findRow(view, spelling, "NUMERO_DOCUMENTO");
        if (!row.isOpen())
            break;
        if (!row.Eof())
            return row["Codigo"].toText();
    }
    return {};
}

std::optional<FoundAccount> ExisteCuenta(const QString& code, FirstBy first) {
    std::optional<FoundAccount> account;
    runStep(reportedAs("ExisteCuenta"), [&] { account = findInChart(code, first); });
    return account;
}

std::optional<Recordset> ExisteEnTablaGlobal(const QString& table, const QString& column, const Value& value) {
    const QString pattern = value.kind() == Value::Kind::Text ? "LTRIM(RTRIM(?)) = ?" : "? = ?";
    return ExisteEnTablaGlobal(table, sql::format(pattern, sql::Raw{column}, value));
}

std::optional<Recordset> ExisteEnTablaGlobal(const QString& table, const QString& condition) {
    const QString where = tsql::hasKeyword(condition, "WHERE", tsql::Reach::TopLevel) ? "" : "WHERE ";
    std::optional<Recordset> rows;
    runStep(askOperator, [&] {
        rows = unlessEmpty(gBase().query("SELECT * FROM " + table + " with(nolock) " + where + condition));
    });
    return rows;
}
