// DB_Dll: existence tests, one column of one row, maxima and minima.

#include "db/DB_Dll.h"
#include "db/Recovery.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

enum class Texts { Trimmed, AsStored };

Answer searchFailed(const Error& error) {
    return showMessage({error.description(), "Aviso al Operador", Icon::Critical, Buttons::AbortRetryIgnore});
}

QString keyTest(const QString& column, const Value& value, Texts texts) {
    if (value.kind() != Value::Kind::Text && !value.isNull())
        return column + " = " + sql::literal(value);
    if (texts == Texts::AsStored)
        return column + " =" + sql::literal(value.toText());
    return "LTRIM(RTRIM(" + column + ")) =" + sql::literal(value.toText().trimmed());
}

/// A condition may bring its own WHERE, after a join for instance.
QString existenceFilter(const QString& column, const Value& value, Texts texts, const QString& condition) {
    if (condition.isEmpty())
        return " WHERE " + keyTest(column, value, texts);
    return (tsql::hasKeyword(condition, "WHERE", tsql::Reach::TopLevel) ? " " : " WHERE ") + condition;
}

Recordset search(DB_Dll& base, const QString& statement, const SearchOptions& options) {
    const auto open = [&] { return base.gCnn.query(base.ORACLE_Dicc(statement)); };
    Recovery recovery(base, Recovery::Policy::Search);
    return options.throws ? recovery.run(open) : recovery.read(searchFailed, open);
}

bool hasRow(const Recordset& rows) {
    return rows.isOpen() && !rows.Eof();
}

Value aggregate(DB_Dll& base, const QString& select, const QString& condition) {
    const QString filter = isBlank(condition) ? QString() : " WHERE " + condition.trimmed();
    base.lockHeldTables(select);
    return base.gCnn.query(base.ORACLE_Dicc(select + filter))[0];
}

Value largest(DB_Dll& base, const QString& table, const QString& column, const QString& condition,
              const QString& hint = {}) {
    return aggregate(base, "SELECT MAX(" + column + ") AS MAYOR FROM " + table + hint, condition);
}

/// Article codes with a leading zero are no part of the numbering.
Value largestCode(DB_Dll& base, const QString& table, const QString& column, const QString& condition,
                  const QString& hint = {}) {
    Value found = largest(base, table, column, condition, hint);
    if (sameText(table, u"X_KR_ARTICULOS") && found.toText().trimmed().startsWith(u'0'))
        found = largest(base, table, column, tsql::bothConditions(condition, "substring(ltrim(idarticulo),1,1)<>'0'"),
                        hint);
    return found;
}

/// A code counts as the number that it begins with. It may have more digits than a `Currency` holds.
double asNumber(const Value& value) {
    if (value.kind() != Value::Kind::Text)
        return value.toDouble();
    const QString code = value.toText().remove(u' ');
    qsizetype length = code.startsWith(u'-') || code.startsWith(u'+') ? 1 : 0;
    for (bool point = false; length < code.size(); ++length) {
        if (code[length] == u'.' ? std::exchange(point, true) : !code[length].isDigit())
            break;
    }
    return code.first(length).toDouble();
}

} // namespace

Recordset DB_Dll::findRow(const QString& Tabla, const Value& ValorBuscado, const QString& Campo,
                          const SearchOptions& options) {
    const QString filter = existenceFilter(Campo, ValorBuscado, Texts::Trimmed, options.Condicion);
    return search(*this, SS_TSinonimos("SELECT TOP 1 * FROM " + Tabla + " with(nolock) " + filter), options);
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const Value& ValorBuscado, const QString& Campo,
                           const SearchOptions& options) {
    return hasRow(findRow(Tabla, ValorBuscado, Campo, options));
}

Recordset DB_Dll::findRowsST(const QString& Tabla, const Value& ValorBuscado, const QString& Campo,
                             const SearchOptions& options) {
    const QString filter = existenceFilter(Campo, ValorBuscado, Texts::AsStored, options.Condicion);
    return search(gBase(), "SELECT * FROM " + Tabla + " with(nolock) " + filter, options);
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const Value& ValorBuscado, const QString& Campo,
                             const SearchOptions& options) {
    return hasRow(findRowsST(Tabla, ValorBuscado, Campo, options));
}

QString DB_Dll::DatosTabla(const QString& Tabla, const Value& ValorBuscado, const QString& CampoDevuelto,
                           const QString& Campo, const SearchOptions& options) {
    const QString statement = "SELECT TOP 1 * FROM " + Tabla + " with(nolock)  WHERE " +
                              keyTest(Campo, ValorBuscado, options.UsaTrim ? Texts::Trimmed : Texts::AsStored) +
                              (isBlank(options.Condicion) ? QString() : " AND " + options.Condicion);
    const auto textOf = [&](const Recordset& row) { return row.Eof() ? QString() : row[CampoDevuelto].toText(); };
    if (options.throws)
        return textOf(query(statement));

    for (;;) {
        const Recordset row = AbrirRecordset(statement);
        try {
            return gOpenFlag ? textOf(row) : QString();
        } catch (const Error& error) {
            if (options.IgnoraError || searchFailed(error) != Answer::Retry)
                return {};
        }
    }
}

Value DB_Dll::maximum(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    return largestCode(*this, QueTabla, QueCampo, Condicion);
}

Value DB_Dll::highestForUpdate(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    requireTransaction();
    return largestCode(*this, QueTabla, QueCampo, Condicion, kHeldForUpdate);
}

void DB_Dll::requireTransaction() const {
    // Read by itself, the number would be free again at once, and another station could take it too.
    if (!gCnn.inTransaction())
        throw Error(errors::kInvalidArgument, "El número siguiente se toma dentro de la transacción que lo graba.");
}

double DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    return asNumber(maximum(QueTabla, QueCampo, Condicion));
}

double DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    return asNumber(
        aggregate(*this, "SELECT MIN(" + QueCampo + ") AS MENOR FROM " + QueTabla + "  with(nolock) ", Condicion));
}

double DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    return asNumber(largest(*this, QueTabla, QueCampo, Condicion));
}
