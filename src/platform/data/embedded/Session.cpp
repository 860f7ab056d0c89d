#include "platform/data/embedded/Session.h"

#include "platform/data/Crosstab.h"
#include "platform/data/embedded/Rows.h"
#include "platform/tsql/Parser.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

namespace embedded {
namespace {

using tsql::Refusal;

enum class Effect {
    EndsBatch,
    EndsStatement,
    /// Ends the statement and, if that was a write, says so in a last entry.
    RefusesData,
};

struct Diagnosis {
    Refusal reason;
    int number;
    const char* state;
    Effect effect;
};

constexpr std::array kDiagnoses = std::to_array<Diagnosis>({
    {Refusal::NullNotAllowed, errors::kIntegrityViolation, "23000", Effect::RefusesData},
    {Refusal::Constraint, errors::kIntegrityViolation, "23000", Effect::RefusesData},
    {Refusal::DuplicateKey, errors::kIntegrityViolation, "23000", Effect::RefusesData},
    {Refusal::TooLong, errors::kBadStatement, "22001", Effect::RefusesData},
    {Refusal::Overflow, errors::kBadStatement, "22003", Effect::RefusesData},
    {Refusal::DivisionByZero, errors::kBadStatement, "22012", Effect::RefusesData},
    {Refusal::SubqueryRows, errors::kBadStatement, "21000", Effect::RefusesData},
    {Refusal::CommitWithoutTransaction, errors::kBadStatement, "25000", Effect::EndsStatement},
    {Refusal::RollbackWithoutTransaction, errors::kBadStatement, "25000", Effect::EndsStatement},
    {Refusal::NothingToDrop, errors::kTableNotFound, "42S02", Effect::EndsStatement},
    {Refusal::RaisedByUser, errors::kBadStatement, "42000", Effect::EndsStatement},
    {Refusal::StatementEnded, errors::kIntegrityViolation, "01000", Effect::EndsStatement},
    {Refusal::BadMoneyText, errors::kBadStatement, "22018", Effect::EndsBatch},
    {Refusal::BadDateText, errors::kBadStatement, "22007", Effect::EndsBatch},
    {Refusal::DateOutOfRange, errors::kBadStatement, "22008", Effect::EndsBatch},
    {Refusal::BadIntegerText, errors::kBadStatement, "22018", Effect::EndsBatch},
    {Refusal::BadNumberText, errors::kBadStatement, "22018", Effect::EndsBatch},
    {Refusal::UnknownColumn, errors::kBadStatement, "42S22", Effect::EndsBatch},
    {Refusal::UnknownTable, errors::kTableNotFound, "42S02", Effect::EndsBatch},
    {Refusal::Timeout, errors::kTimedOut, "HYT00", Effect::EndsBatch},
    {Refusal::LockTimeout, errors::kTimedOut, "HYT00", Effect::EndsBatch},
    {Refusal::CannotOpenDatabase, errors::kProviderFailure, "42000", Effect::EndsBatch},
    {Refusal::DiskFailure, errors::kProviderFailure, "HY000", Effect::EndsBatch},
});

Diagnosis diagnosisOf(Refusal reason) {
    const auto* const found = std::ranges::find(kDiagnoses, reason, &Diagnosis::reason);
    return found != kDiagnoses.end() ? *found : Diagnosis{reason, errors::kBadStatement, "42000", Effect::EndsBatch};
}

bool isWrite(const tsql::Statement& statement) {
    return std::holds_alternative<tsql::Insert>(statement.action) ||
           std::holds_alternative<tsql::Update>(statement.action) ||
           std::holds_alternative<tsql::Delete>(statement.action);
}

} // namespace

DbError errorEntry(const tsql::SqlError& error) {
    const Diagnosis diagnosis = diagnosisOf(error.reason());
    return {diagnosis.number, error.message(), diagnosis.state, static_cast<int>(error.reason())};
}

/// One run of a batch: visits its statements and collects what they produce.
class Session::Batch {
public:
    explicit Batch(Session& session) : m_session(session), m_database(session.m_database), m_state(session.m_state) {}
    /// Whatever way the batch ends, the next one sees every column.
    ~Batch() { m_session.m_catalogue.showAddedColumns(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    BatchResult run(const QString& text) {
        try {
            (*this)(tsql::parseBatch(text));
        } catch (const tsql::SqlError& syntaxError) {
            record(syntaxError);
        }
        if (m_refusedWrite)
            m_result.errors.push_back(errorEntry({Refusal::StatementEnded, "Se terminó la instrucción."}));
        return std::move(m_result);
    }

    void operator()(const tsql::Block& block) {
        for (const tsql::Statement& statement : block.statements) {
            if (m_ended)
                return;
            const std::size_t errorsBefore = m_result.errors.size();
            m_session.m_catalogue.setHidingAddedColumns(!std::holds_alternative<tsql::Definition>(statement.action));
            try {
                std::visit(*this, statement.action);
            } catch (const tsql::SqlError& error) {
                record(error);
                m_refusedWrite |= isWrite(statement) && diagnosisOf(error.reason()).effect == Effect::RefusesData;
            }
            if (m_result.errors.size() == errorsBefore)
                m_state.lastError = 0;
        }
    }

    void operator()(const tsql::If& conditional) {
        const bool holds = Prepared(m_database, translateCondition(conditional.condition, m_session.context())).step();
        (*this)(holds ? conditional.then : conditional.otherwise);
    }

    void operator()(const tsql::Query& query) { addResult(rowsOf(query)); }
    void operator()(const tsql::Insert& insert) { write(insert); }
    void operator()(const tsql::Update& update) { write(update); }
    void operator()(const tsql::Delete& remove) { write(remove); }

    void operator()(const tsql::Definition& definition) {
        refuseIfDoomed();
        AllOrNothing change(m_database);
        for (const QString& sql : tsql::translate(definition, m_session.context()))
            m_database.run(sql);
        change.keep();

        if (const auto* create = std::get_if<tsql::CreateTable>(&definition))
            m_createdTables << create->table;
        const auto* add = std::get_if<tsql::AddToTable>(&definition);
        if (add && !m_createdTables.contains(add->table, Qt::CaseInsensitive)) {
            QStringList added;
            for (const tsql::ColumnDefinition& column : add->elements.columns)
                added << column.name;
            m_session.m_catalogue.hideAddedColumns(add->table, added);
        }
    }

    void operator()(tsql::TransactionStep step) {
        int& count = m_state.transactionCount;
        switch (step) {
        case tsql::TransactionStep::Begin:
            // Taking the write lock at once means waiting for another writer rather than failing half way.
            if (count == 0)
                m_database.run("BEGIN IMMEDIATE");
            ++count;
            break;
        case tsql::TransactionStep::Commit:
            if (count == 0)
                refuse(Refusal::CommitWithoutTransaction, "COMMIT TRANSACTION no tiene su BEGIN TRANSACTION.");
            refuseIfDoomed();
            if (count == 1)
                m_database.run("COMMIT");
            --count;
            break;
        case tsql::TransactionStep::Rollback:
            if (count == 0)
                refuse(Refusal::RollbackWithoutTransaction, "ROLLBACK TRANSACTION no tiene su BEGIN TRANSACTION.");
            if (!isDoomed())
                m_database.run("ROLLBACK");
            count = 0;
            m_session.m_catalogue.forget();
            break;
        }
    }

    void operator()(const tsql::SetIdentityInsert& option) {
        const QString table = m_session.catalogue().get(option.table).name;
        m_state.identityInsertTable = option.on ? table : QString();
    }

    void operator()(const tsql::Execute& call) {
        if (!tsql::sameName(call.procedure, "pr_crosstab"))
            refuse(Refusal::UnknownProcedure, "No se encontró el procedimiento almacenado '%1'.", call.procedure);
        const Crosstab crosstab(call.arguments);
        addResult(crosstab.pivoted(rowsOf(tsql::parseQuery(crosstab.cellQuery()))));
    }

    void operator()(const tsql::RaiseError& raise) { throw tsql::SqlError(Refusal::RaisedByUser, raise.message); }

private:
    ResultSet rowsOf(const tsql::Query& query) { return readRows(m_database, m_session.translate(query)); }

    void addResult(ResultSet rows) {
        m_state.rowCount = rows.rowCount();
        m_result.results.push_back(std::move(rows));
    }

    template <typename Write>
    void write(const Write& statement) {
        refuseIfDoomed();
        AllOrNothing change(m_database);
        const tsql::TranslatedWrite translated = tsql::translate(statement, m_session.context());
        m_database.run(translated.sql);
        const qint64 rows = m_database.changes();
        change.keep();

        m_state.rowCount = rows;
        m_result.rowsAffected += rows;
        if (std::is_same_v<Write, tsql::Insert> && rows > 0)
            m_state.lastIdentity = translated.givesIdentity ? std::optional(m_database.lastRowId()) : std::nullopt;
    }

    void record(const tsql::SqlError& error) {
        m_result.errors.push_back(errorEntry(error));
        m_state.lastError = static_cast<int>(error.reason());
        m_state.rowCount = 0;
        m_ended = diagnosisOf(error.reason()).effect == Effect::EndsBatch;
        if (isDoomed())
            m_session.m_catalogue.forget();
    }

    /// A full disk or a write that times out makes SQLite roll the whole transaction back. For the caller it stays
    /// open, but only to be rolled back: what it writes next must not be kept without what was lost.
    bool isDoomed() const { return m_session.inTransaction() && !m_database.inTransaction(); }

    void refuseIfDoomed() const {
        if (isDoomed())
            refuse(Refusal::DoomedTransaction, "La transacción ya no se puede confirmar: debe revertirse.");
    }

    Session& m_session;
    Database& m_database;
    tsql::SessionState& m_state;
    BatchResult m_result;
    bool m_ended = false;
    bool m_refusedWrite = false;
    /// By their names as written: the statements after them in the batch were compiled when they had been made.
    QStringList m_createdTables;
};

Session::Session(const QString& databaseName, const QString& path) : m_database(path), m_catalogue(m_database) {
    m_state.database = databaseName;
}

BatchResult Session::execute(const QString& batch, int timeoutSeconds) {
    // What shows the wait may let a handler run, and SQLite's connection is in the middle of a statement.
    if (m_database.isWaitingForLock())
        return {.results = {},
                .rowsAffected = 0,
                .errors = {errorEntry(
                    {Refusal::LockTimeout, "La base de datos está ocupada: otra instrucción espera para grabar."})}};
    const auto endOfWait = qScopeGuard([this] { m_database.endLockWait(); });
    m_database.startTimeout(timeoutSeconds);
    BatchResult result = Batch(*this).run(batch);
    m_database.startTimeout(0);
    return result;
}

StoredCatalogue& Session::catalogue() {
    m_catalogue.refresh();
    return m_catalogue;
}

tsql::TranslatedQuery Session::translate(const tsql::Query& query) {
    return tsql::translate(query, context());
}

} // namespace embedded
