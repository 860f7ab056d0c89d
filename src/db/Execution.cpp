// DB_Dll: recordsets, statements and transactions.

#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "db/OracleRewrite.h"
#include "db/OracleScript.h"
#include "db/Recovery.h"
#include "db/RestrictedViews.h"
#include "platform/data/UpdatableRecordset.h"
#include "platform/os/Folders.h"
#include "platform/tsql/Scanner.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

/// The everyday reasons for a statement to fail, which `EjecutaConsultaRSQL` leaves to its caller.
constexpr std::array kOrdinaryRefusals{errors::kProviderFailure, errors::kIntegrityViolation, errors::kTableNotFound,
                                       errors::kBadStatement};

bool controlsTransaction(const QString& statement) {
    return statement.contains(QLatin1String("TRAN"), Qt::CaseInsensitive) &&
           std::ranges::any_of(tsql::scan(statement), isTransactionKeyword);
}

/// Only a script that redefines something is kept from the confidential tables.
QString prepared(const DB_Dll& base, const QString& statement) {
    const bool redefines = statement.contains(QLatin1String("DROP"), Qt::CaseInsensitive) &&
                           tsql::hasKeyword(statement, "DROP") && tsql::hasKeyword(statement, "CREATE") &&
                           !tsql::hasKeyword(statement, "DELETE") && !hasAdminMark(statement);
    return redefines ? base.SS_TSinonimos(statement) : withoutAdminMarks(statement);
}

SqlOutcome send(DB_Dll& base, const QString& statement) {
    if (base.isOracle())
        return {.RecordsAffected = EjecutaScriptOracle(base.gCnn, statement)};
    BatchResult result = base.gCnn.run(statement);
    return {.RecordsAffected = result.rowsAffected,
            .rows = result.results.empty() ? Recordset() : Recordset(std::move(result.results.front()))};
}

SqlOutcome attempt(DB_Dll& base, const QString& statement, bool reconnects) {
    base.gCnn.clearErrors();
    const auto operation = [&] { return send(base, prepared(base, statement)); };
    try {
        return reconnects ? Recovery(base, Recovery::Policy::Statement, statement).run(operation) : operation();
    } catch (const DatabaseError& failure) {
        // The server rolls back when the link goes; without the dead link the next statement starts afresh.
        if (!reconnects && failure.nativeError() == native::kLinkLost && tsql::hasKeyword(statement, "ROLLBACK"))
            base.gCnn.Close();
        return {failure.entries()};
    } catch (const Error& failure) {
        base.gCnn.addError({failure.number(), failure.description(), {}, 0});
        return {base.gCnn.Errors()};
    }
}

/// Windows catch up on their painting between queries. Input and timers wait: a handler that ran here could land
/// in the middle of the caller's transaction.
void repaintWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace

Recordset DB_Dll::AbrirRecordset(const QString& SentenciaSQL, bool ConvOracle) {
    const QString statement = SS_TSinonimos(SentenciaSQL);
    Recordset rows = Recovery(*this, Recovery::Policy::Recordset, statement).read(reportedAs("AbrirRecordset"), [&] {
        lockHeldTables(statement);
        return gCnn.query(ConvOracle ? ORACLE_Dicc(statement) : statement);
    });
    repaintWindows();
    return rows;
}

Recordset DB_Dll::query(const QString& statement) {
    const QString adapted = ORACLE_Dicc(SS_TSinonimos(statement));
    return Recovery(*this, Recovery::Policy::Query, adapted).run([&] {
        lockHeldTables(statement);
        return gCnn.query(adapted);
    });
}

void DB_Dll::lockHeldTables(const QString& statement) {
    if (isOracle())
        lockTablesHeldForUpdate(gCnn, statement);
}

Recordset DB_Dll::procedureRows(const QString& call) {
    const std::optional<Crosstab> crosstab = isOracle() ? crosstabCall(call) : std::nullopt;
    if (!crosstab)
        return gCnn.query(ORACLE_Dicc(call));
    BatchResult cells = gCnn.run(rewriteForOracle(crosstab->cellQuery()));
    return cells.results.empty() ? Recordset() : Recordset(crosstab->pivoted(cells.results.front()));
}

UpdatableRecordset DB_Dll::edit(const QString& table, const QString& condition) {
    const auto adapt = [this](const QString& statement) { return ORACLE_Dicc(SS_TSinonimos(statement)); };
    return Recovery(*this, Recovery::Policy::Query).run([&] {
        return UpdatableRecordset(gCnn, table, condition, adapt);
    });
}

SqlOutcome DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL) {
    return attempt(*this, SentenciaSQL, !controlsTransaction(SentenciaSQL));
}

SqlOutcome DB_Dll::EjecutaConsultaRSQL(const QString& SentenciaSQL) {
    SqlOutcome outcome = attempt(*this, SentenciaSQL, false);
    if (!outcome && std::ranges::count(kOrdinaryRefusals, outcome.errors.front().Number) == 0 &&
        !controlsTransaction(SentenciaSQL))
        showMessage(outcome.description(), Icon::Critical, "Aviso al operador!!!");
    return outcome;
}

qint64 DB_Dll::execute(const QString& statement) {
    SqlOutcome outcome = EjecutaConsultaSQL(statement);
    if (!outcome)
        throw DatabaseError(std::move(outcome.errors));
    return outcome.RecordsAffected;
}

Transaction DB_Dll::transaction() {
    return Recovery(*this, Recovery::Policy::Query).run([this] { return Transaction(gCnn); });
}

QString DB_Dll::SS_TSinonimos(const QString& Sql) const {
    return gEsAdmin ? withoutAdminMarks(Sql) : withRestrictedViews(Sql, gSSConfidencialidad(), os::programName());
}

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const {
    return isOracle() ? rewriteForOracle(Valor) : Valor;
}
