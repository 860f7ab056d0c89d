#include "platform/data/odbc/OdbcDriver.h"

#include "platform/data/LockWait.h"
#include "platform/data/Sql.h"
#include "platform/data/odbc/BatchSteps.h"
#include "platform/data/odbc/Calls.h"
#include "platform/data/odbc/Handle.h"
#include "platform/data/odbc/Rows.h"
#include "platform/text/Codes.h"

#include <algorithm>
#include <array>

namespace odbc {
namespace {

constexpr int kLoginTimeoutSeconds = 15;
constexpr int kCommitWithoutBegin = 3902;
constexpr int kRollbackWithoutBegin = 3903;
constexpr int kTransactionDoomed = 3930;
/// A driver that fails without moving on to the next result must not hold us for ever.
constexpr size_t kMostErrors = 1000;
// Columns of the catalogue of tables.
constexpr int kSchemaColumn = 1;
constexpr int kTableColumn = 2;

DbError linkLost() {
    return {errors::kProviderFailure, "Se perdió la conexión con el servidor de la base de datos.", "08S01",
            native::kLinkLost};
}

bool anyState(const DbErrors& entries, const char* prefix) {
    return std::ranges::any_of(entries, [&](const DbError& entry) { return entry.SQLState.startsWith(prefix); });
}

void append(DbErrors& entries, const DbErrors& more) {
    entries.insert(entries.end(), more.begin(), more.end());
}

/// Transactions go through ODBC's own calls, which every server has, and count their nesting as T-SQL does.
class OdbcDriver final : public Driver {
public:
    ~OdbcDriver() override {
        if (!m_connected)
            return;
        if (inTransaction())
            calls().SQLEndTran(SQL_HANDLE_DBC, m_link.get(), SQL_ROLLBACK);
        calls().SQLDisconnect(m_link.get());
    }

    void connect(const QString& connectionString) {
        calls().SQLSetConnectAttrW(m_link.get(), SQL_ATTR_LOGIN_TIMEOUT, attribute(kLoginTimeoutSeconds), 0);
        m_link.check(calls().SQLDriverConnectW(m_link.get(), nullptr, wide(connectionString), SQL_NTS, nullptr, 0,
                                               nullptr, SQL_DRIVER_NOPROMPT));
        m_connected = true;
        m_isSqlServer = info(SQL_DBMS_NAME).contains("SQL Server", Qt::CaseInsensitive);
        if (m_isSqlServer)
            require("SET DATEFORMAT dmy");
    }

    BatchResult execute(const QString& batch) override {
        BatchResult result;
        for (const BatchStep& step : splitAtTransactionCommands(batch)) {
            try {
                perform(step, result);
            } catch (const DatabaseError& failure) {
                append(result.errors, failure.entries());
            }
            // Going on could commit what is left of a failed batch.
            if (!result.errors.empty()) {
                assessDamage(result.errors);
                break;
            }
        }
        return result;
    }

    bool inTransaction() const override { return m_transactionDepth > 0; }

    QStringList tables() override {
        requireLink();
        const Handle statement(SQL_HANDLE_STMT, &m_link);
        const QString kinds = "TABLE,VIEW";
        QStringList names;
        try {
            statement.check(
                calls().SQLTablesW(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0, wide(kinds), SQL_NTS));
            const ResultSet rows = readRows(statement, describeColumns(statement));
            for (int row = 0; row < rows.rowCount(); ++row) {
                if (!Utilidades::EstaEnLista(rows.at(row, kSchemaColumn).toText(), {"sys", "INFORMATION_SCHEMA"}))
                    names << rows.at(row, kTableColumn).toText();
            }
        } catch (const DatabaseError& failure) {
            DbErrors entries = failure.entries();
            assessDamage(entries);
            throw DatabaseError(std::move(entries));
        }
        return names;
    }

    std::vector<Field> columns(const QString& table) override {
        // Asking the catalogue first gives the name's true spelling, and keeps a miss from failing a transaction.
        for (QString name : tables()) {
            if (!sameText(name, table))
                continue;
            const QString identifier = m_isSqlServer ? sql::name(name).text : '"' + name.replace('"', "\"\"") + '"';
            return require("SELECT * FROM " + identifier + " WHERE 1 = 0").results.at(0).fields();
        }
        return {};
    }

    QString defaultDatabase() const override { return info(SQL_DATABASE_NAME); }

    // On the other servers the login settles the database, and readers never wait for writers.

    void setDefaultDatabase(const QString& name) override {
        if (m_isSqlServer && !sameText(name, defaultDatabase()))
            require(sql::format("USE ?", sql::name(name)));
    }

    void setReadUncommitted(bool on) override {
        if (m_isSqlServer)
            setAttribute(SQL_ATTR_TXN_ISOLATION, on ? SQL_TXN_READ_UNCOMMITTED : SQL_TXN_READ_COMMITTED);
    }

    void setTimeout(int seconds) override { m_timeout = std::max(seconds, 0); }

private:
    void perform(const BatchStep& step, BatchResult& result) {
        requireLink();
        if (m_transactionDoomed && step.kind != BatchStep::Kind::Rollback)
            throw DatabaseError(
                {{errors::kProviderFailure, "El servidor anuló la transacción; no se grabó nada de ella.", "25000",
                  kTransactionDoomed}});
        switch (step.kind) {
        case BatchStep::Kind::Statements:
            return runStatements(step.text, result);
        case BatchStep::Kind::Begin:
            if (!inTransaction())
                setAttribute(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
            ++m_transactionDepth;
            return;
        case BatchStep::Kind::Commit:
            if (m_transactionDepth == 1 || !inTransaction())
                return endTransaction(SQL_COMMIT);
            --m_transactionDepth;
            return;
        case BatchStep::Kind::Rollback:
            return endTransaction(SQL_ROLLBACK);
        }
    }

    void endTransaction(SQLSMALLINT outcome) {
        if (!inTransaction())
            throw DatabaseError({{errors::kBadStatement, "No hay ninguna transacción abierta.", "25000",
                                  outcome == SQL_COMMIT ? kCommitWithoutBegin : kRollbackWithoutBegin}});
        const DbErrors failures = m_link.errorsOf(calls().SQLEndTran(SQL_HANDLE_DBC, m_link.get(), outcome));
        if (!failures.empty()) {
            m_transactionDoomed = true; // a second COMMIT would succeed, with nothing to commit
            throw DatabaseError(failures);
        }
        m_transactionDepth = 0;
        m_transactionDoomed = false;
        // The outcome stands; but on a link that no longer commits by itself, later writes would silently be lost.
        m_lost = !SQL_SUCCEEDED(
            calls().SQLSetConnectAttrW(m_link.get(), SQL_ATTR_AUTOCOMMIT, attribute(SQL_AUTOCOMMIT_ON), 0));
    }

    /// Drains every result: the failure of a batch's later statement shows only when its turn comes.
    void runStatements(const QString& text, BatchResult& result) {
        const data::ServerCall call;
        const Handle statement(SQL_HANDLE_STMT, &m_link);
        calls().SQLSetStmtAttrW(statement.get(), SQL_ATTR_QUERY_TIMEOUT, attribute(static_cast<SQLULEN>(m_timeout)), 0);
        SQLRETURN code = calls().SQLExecDirectW(statement.get(), wide(text), static_cast<SQLINTEGER>(text.size()));
        do { // the first "no data" only says that a write matched no row
            const DbErrors failures = statement.errorsOf(code);
            if (!result.errors.empty() && anyState(failures, "HY010"))
                break; // this driver has no results after a failure
            append(result.errors, failures);
            if (anyState(failures, "08") || anyState(failures, "HYT") || result.errors.size() > kMostErrors)
                break;
            if (SQL_SUCCEEDED(code))
                takeResult(statement, result);
            code = calls().SQLMoreResults(statement.get());
        } while (code != SQL_NO_DATA);
    }

    static void takeResult(const Handle& statement, BatchResult& result) {
        std::vector<Field> fields = describeColumns(statement);
        SQLLEN written = 0;
        if (!fields.empty())
            result.results.push_back(readRows(statement, std::move(fields)));
        else if (SQL_SUCCEEDED(calls().SQLRowCount(statement.get(), &written)) && written > 0)
            result.rowsAffected += written;
    }

    /// Finds out whether a failure took the link or the transaction with it.
    void assessDamage(DbErrors& entries) {
        SQLUINTEGER dead = SQL_CD_FALSE;
        calls().SQLGetConnectAttrW(m_link.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        m_lost = m_lost || dead == SQL_CD_TRUE || anyState(entries, "08");
        if (m_lost && entries.front().NativeError != native::kLinkLost)
            entries.insert(entries.begin(), linkLost());
        else if (!m_lost && inTransaction() && !m_transactionDoomed)
            m_transactionDoomed = anyState(entries, "40") || (m_isSqlServer && !serverHoldsTransaction());
    }

    /// After some errors SQL Server rolls back by itself, and would commit each following statement on its own.
    bool serverHoldsTransaction() {
        BatchResult answer;
        try {
            runStatements("SELECT @@TRANCOUNT", answer);
            return answer.errors.empty() && !answer.results.empty() && answer.results.front().at(0, 0).toBool();
        } catch (const Error&) {
            return false;
        }
    }

    BatchResult require(const QString& batch) {
        BatchResult result = execute(batch);
        if (!result.errors.empty())
            throw DatabaseError(std::move(result.errors));
        return result;
    }

    void requireLink() const {
        if (m_lost)
            throw DatabaseError({linkLost()});
    }

    void setAttribute(SQLINTEGER which, SQLULEN value) {
        m_link.check(calls().SQLSetConnectAttrW(m_link.get(), which, attribute(value), 0));
    }

    QString info(SQLUSMALLINT which) const {
        std::array<SQLWCHAR, 256> text{};
        calls().SQLGetInfoW(m_link.get(), which, text.data(), sizeof text - sizeof(SQLWCHAR), nullptr);
        return fromWide(text.data());
    }

    Handle m_environment{SQL_HANDLE_ENV};
    Handle m_link{SQL_HANDLE_DBC, &m_environment};
    bool m_connected = false;
    bool m_isSqlServer = false;
    bool m_lost = false;
    int m_timeout = 0;
    int m_transactionDepth = 0;
    /// The server has given the transaction up: nothing runs until the caller rolls back too.
    bool m_transactionDoomed = false;
};

} // namespace

std::unique_ptr<Driver> open(const ConnectionString& source) {
    auto driver = std::make_unique<OdbcDriver>();
    driver->connect(driverConnectionString(source));
    return driver;
}

} // namespace odbc
