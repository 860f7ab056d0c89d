#include "platform/data/embedded/Embedded.h"

#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "platform/data/embedded/Rows.h"
#include "platform/data/embedded/Session.h"
#include "platform/data/embedded/Sqlite.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/tsql/Operand.h"
#include "platform/tsql/Parser.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace embedded {
namespace {

using tsql::Refusal;

[[noreturn]] void fail(Refusal reason, const QString& message) {
    throw DatabaseError({errorEntry({reason, message})});
}

/// Runs an operation whose refusals must reach the caller as the data layer's errors.
template <typename Operation>
auto reported(Operation operation) {
    try {
        return operation();
    } catch (const tsql::SqlError& error) {
        fail(error.reason(), error.message());
    }
}

/// Refuses a database that is not there, or that this account may not read, by what keeps it from being opened.
void checkReadable(const QString& name, const QString& path) {
    const QString cannot = "No se puede abrir la base de datos '" + name + "': ";
    // A folder that the account may not enter hides whether the file is there; that is no missing database.
    std::error_code error;
    std::ignore = std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        fail(Refusal::CannotOpenDatabase, cannot + "no existe.");
    if (error == std::errc::permission_denied || (!error && !QFileInfo(path).isReadable()))
        fail(Refusal::CannotOpenDatabase, cannot + "esta cuenta no tiene permiso para leerla.");
    if (error)
        fail(Refusal::CannotOpenDatabase, cannot + QString::fromStdString(error.message()) + '.');
}

std::unique_ptr<Session> openSession(const QString& name, const QString& path) {
    checkReadable(name, path);
    return reported([&] { return std::make_unique<Session>(name, path); });
}

std::unique_ptr<Session> openSession(const QString& name) {
    const QString path = databasePath(name);
    // SQLite takes an empty file for an empty database, but no plant's file is ever empty: one that is has been cut
    // short like any damaged one, and must not be taken for a plant without tables.
    if (const QFileInfo file(path); file.exists() && file.size() == 0)
        fail(damagedDatabase().reason(), damagedDatabase().message());
    return openSession(name, path);
}

void removeJournals(const QString& path) {
    for (const QStringView ending : kJournalEndings)
        QFile::remove(path + ending.toString());
}

void removeWithJournals(const QString& path) {
    QFile::remove(path);
    removeJournals(path);
}

class EmbeddedDriver : public Driver {
public:
    explicit EmbeddedDriver(std::unique_ptr<Session> session) : m_session(std::move(session)) {}

    BatchResult execute(const QString& batch) override { return m_session->execute(batch, m_timeout); }
    bool inTransaction() const override { return m_session->inTransaction(); }

    QStringList tables() override {
        return reported([&] { return m_session->catalogue().names(); });
    }

    std::vector<Field> columns(const QString& table) override {
        return reported([&] {
            if (!m_session->catalogue().find(table))
                return std::vector<Field>();
            return fieldsOf(
                m_session->translate(tsql::parseQuery(sql::format("SELECT * FROM ?", sql::name(table)))).columns);
        });
    }

    QString defaultDatabase() const override { return m_session->databaseName(); }

    void setDefaultDatabase(const QString& name) override {
        if (tsql::sameName(name, defaultDatabase()))
            return;
        if (inTransaction())
            fail(Refusal::Unsupported, "No se puede cambiar de base de datos dentro de una transacción.");
        m_session = openSession(name);
    }

    void setTimeout(int seconds) override { m_timeout = seconds; }
    /// Readers never wait for a writer here, which is all that callers want of it.
    void setReadUncommitted(bool) override {}

private:
    std::unique_ptr<Session> m_session;
    int m_timeout = 0;
};

} // namespace

QString databasePath(const QString& name) {
    const auto allowed = [](QChar c) { return c.isLetterOrNumber() || QStringView(u"_-. $").contains(c); };
    if (name.isEmpty() || name.startsWith(u'.') || !std::ranges::all_of(name, allowed))
        fail(Refusal::CannotOpenDatabase, "'" + name + "' no es un nombre válido para una base de datos.");
    return os::programFile(name + ".db");
}

void createDatabase(const QString& name, const std::function<void(Connection&)>& setUp) {
    const QString path = databasePath(name);
    const auto cannotCreate = [&](const QString& why) {
        fail(Refusal::DiskFailure, "No se puede crear la base de datos '" + name + "': " + why);
    };
    QLockFile creating(path + ".lock");
    if (!creating.tryLock() && creating.error() == QLockFile::LockFailedError)
        cannotCreate("otro proceso la está creando.");
    if (QFile::exists(path))
        fail(Refusal::ObjectExists, "La base de datos '" + name + "' ya existe.");

    const QString draftPath = path + ".new";
    removeWithJournals(draftPath);
    const auto discardDraft = qScopeGuard([&] { removeWithJournals(draftPath); });
    // The plant's rows and its users' passwords: SQLite gives its journals the mode of this file.
    try {
        os::replaceFile(draftPath, {});
    } catch (const Error& failure) {
        cannotCreate(failure.description());
    }
    if (setUp) {
        Connection connection;
        connection.setDriverFactory(
            [&](const Login&) { return std::make_unique<EmbeddedDriver>(openSession(name, draftPath)); });
        connection.Open({});
        setUp(connection);
    }
    // Only now, so that all the rows lie in the one file that is renamed.
    reported([&] { Database(draftPath).run("PRAGMA journal_mode = WAL"); });

    // SQLite would play the log of a deleted database into the new one of that name.
    removeJournals(path);
    // Never over a file that another program put there meanwhile.
    if (QFile draft(draftPath); !draft.rename(path))
        cannotCreate(draft.errorString());
}

std::unique_ptr<Driver> open(const QString& name) {
    return std::make_unique<EmbeddedDriver>(openSession(name));
}

QueryPlan explain(const QString& database, const QString& query) {
    constexpr int kDetailColumn = 3;
    const auto session = openSession(database);
    return reported([&] {
        QueryPlan plan{session->translate(tsql::parseQuery(query)).sql, {}};
        Prepared steps(session->database(), "EXPLAIN QUERY PLAN " + plan.sql);
        while (steps.step())
            plan.steps << steps.text(kDetailColumn);
        return plan;
    });
}

struct BulkLoader::Table::Insertion {
    Database& database;
    std::vector<tsql::TableColumn> columns;
    Prepared statement;
};

BulkLoader::Table::Table(Session& session, const QString& name, const QStringList& columns) {
    reported([&] {
        const tsql::Relation& table = session.catalogue().get(name);
        std::vector<tsql::TableColumn> targets;
        QStringList names;
        for (const QString& column : columns) {
            targets.push_back(table.column(column));
            names << tsql::quotedName(targets.back().name);
        }
        const QString sql =
            QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tsql::quotedName(table.name), names.join(u','), QStringList(names.size(), "?").join(u','));
        m_insertion = std::make_unique<Insertion>(
            Insertion{session.database(), std::move(targets), Prepared(session.database(), sql)});
    });
}

BulkLoader::Table::~Table() = default;

qint64 BulkLoader::Table::insert(std::span<const Value> values) {
    if (values.size() != m_insertion->columns.size())
        fail(Refusal::ValueCount, "El número de valores no coincide con el de columnas.");
    return reported([&] {
        for (std::size_t i = 0; i < values.size(); ++i)
            m_insertion->statement.bind(static_cast<int>(i), storedForm(values[i], m_insertion->columns[i]));
        m_insertion->statement.step();
        return m_insertion->database.lastRowId();
    });
}

BulkLoader::BulkLoader(const QString& database) : m_session(openSession(database)) {
    reported([&] { m_session->database().run("PRAGMA cache_size = -262144"); });
    execute("BEGIN TRANSACTION");
}

BulkLoader::~BulkLoader() = default;

BulkLoader::Table& BulkLoader::table(const QString& name, const QStringList& columns) {
    return m_tables.try_emplace({name, columns}, *m_session, name, columns).first->second;
}

BatchResult BulkLoader::execute(const QString& batch) {
    BatchResult result = m_session->execute(batch, 0);
    if (!result.errors.empty())
        throw DatabaseError(std::move(result.errors));
    return result;
}

void BulkLoader::commit() {
    execute("COMMIT TRANSACTION");
}

} // namespace embedded
