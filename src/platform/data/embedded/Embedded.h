#pragma once

// The embedded database: T-SQL on a SQLite file in the program folder. Failures throw `DatabaseError`.

#include "platform/data/Driver.h"

#include <functional>
#include <map>
#include <span>

class Connection;

namespace embedded {

class Session;

/// The file of that database, whether or not it exists. Refuses a name that could lead out of the folder.
QString databasePath(const QString& name);

/// Makes a database, without tables unless `setUp` adds them; refuses to replace one. It takes its name only once it
/// is complete, so that neither a failure nor a killed process leaves a half-made one.
void createDatabase(const QString& name, const std::function<void(Connection&)>& setUp = {});

/// Never creates the database.
std::unique_ptr<Driver> open(const QString& name);

/// SQLite's text for a query, and how SQLite would run it: a line for each table that it scans or searches.
struct QueryPlan {
    QString sql;
    QStringList steps;
};
QueryPlan explain(const QString& database, const QString& query);

/// Loads many rows quickly, on a connection of its own and in one transaction, which only `commit` keeps.
/// Values are converted and checked as by INSERT, and an identity may be given.
class BulkLoader {
public:
    class Table {
    public:
        Table(Session& session, const QString& name, const QStringList& columns);
        ~Table();

        /// Gives the row's identity.
        qint64 insert(std::span<const Value> values);
        qint64 insert(std::initializer_list<Value> values) { return insert(std::span(values.begin(), values.size())); }

    private:
        struct Insertion;
        std::unique_ptr<Insertion> m_insertion;
    };

    explicit BulkLoader(const QString& database);
    ~BulkLoader();

    /// Lasts as long as the loader; keep it when inserting in a loop.
    Table& table(const QString& name, const QStringList& columns);
    qint64 insert(const QString& name, const QStringList& columns, std::span<const Value> values) {
        return table(name, columns).insert(values);
    }
    qint64 insert(const QString& name, const QStringList& columns, std::initializer_list<Value> values) {
        return table(name, columns).insert(values);
    }

    /// Runs a batch inside the loader's transaction.
    BatchResult execute(const QString& batch);
    void commit();

private:
    std::unique_ptr<Session> m_session;
    std::map<std::pair<QString, QStringList>, Table> m_tables;
};

} // namespace embedded
