#pragma once

// SQLite's connection and statement, set up for translated T-SQL. Failures throw `tsql::SqlError`.

#include "platform/data/LockWait.h"
#include "platform/os/ReservedFiles.h"
#include "platform/tsql/SqlError.h"
#include "platform/tsql/Type.h"

#include <QDeadlineTimer>

#include <array>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace embedded {

/// The files that SQLite keeps beside a database while it is open, named after it.
inline constexpr std::array<QStringView, 3> kJournalEndings{u"-journal", u"-wal", u"-shm"};

/// What a damaged database file is refused with.
tsql::SqlError damagedDatabase();

class Database {
public:
    /// Opens an existing file.
    explicit Database(const QString& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement to its end.
    void run(const QString& sql);

    bool inTransaction() const;
    qint64 changes() const;
    qint64 lastRowId() const;

    /// Limits the work done from now on, and each wait for another writer; with 0 only that wait is limited.
    void startTimeout(int seconds);
    /// The statement that waited for another writer is over.
    void endLockWait() { m_lockWait.end(); }
    /// Inside a wait for another writer, while it is shown: the connection is in the middle of a statement.
    bool isWaitingForLock() const { return m_lockWait.isTelling(); }

private:
    friend class Prepared;
    friend class AllOrNothing;
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    tsql::SqlError lastError() const;
    static int waitForLock(void* database, int attempt);

    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    data::LockWait m_lockWait;
    int m_lockWaitLimitMs = 0;
    /// Outlives the handle: nothing else may open the file until SQLite has closed it.
    std::optional<os::ReservedFile> m_files;
    std::unique_ptr<sqlite3, Closer> m_handle;
};

class Prepared {
public:
    Prepared(Database& database, const QString& sql);

    /// Positions count from 0.
    void bind(int position, const tsql::Scalar& value);
    /// Moves to the next row. After the last one, or a failure, the statement can run again.
    bool step();

    QString text(int column) const;
    qint64 integer(int column) const;

    sqlite3_stmt* handle() const { return m_handle.get(); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };

    Database& m_database;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_handle;
};

/// Undoes the writes made during its life, unless told to keep them.
class AllOrNothing {
public:
    explicit AllOrNothing(Database& database);
    ~AllOrNothing();
    AllOrNothing(const AllOrNothing&) = delete;
    AllOrNothing& operator=(const AllOrNothing&) = delete;

    void keep();

private:
    Database& m_database;
    bool m_nested;
    bool m_kept = false;
};

} // namespace embedded
