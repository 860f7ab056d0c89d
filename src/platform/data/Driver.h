#pragma once

#include "platform/data/DbError.h"
#include "platform/data/ResultSet.h"

#include <QStringList>

#include <memory>

/// All that a batch produced.
struct BatchResult {
    /// One for each statement that returns rows, in order.
    std::vector<ResultSet> results;
    /// Summed over the statements that write.
    qint64 rowsAffected = 0;
    /// Of all its statements; never an informational message.
    DbErrors errors;
};

/// An open link to one database, which speaks T-SQL; destroying it closes the link and rolls back.
/// `execute` reports failures in its result; the other operations throw `DatabaseError`.
class Driver {
public:
    virtual ~Driver() = default;

    virtual BatchResult execute(const QString& batch) = 0;
    /// Whether a transaction is open, or was when the link was lost.
    virtual bool inTransaction() const = 0;

    /// The names of the tables and the views.
    virtual QStringList tables() = 0;
    /// Empty when there is no such table or view.
    virtual std::vector<Field> columns(const QString& table) = 0;

    virtual QString defaultDatabase() const = 0;
    virtual void setDefaultDatabase(const QString& name) = 0;
    /// 0 waits without limit.
    virtual void setTimeout(int seconds) = 0;
    virtual void setReadUncommitted(bool on) = 0;
};

/// What a connection is opened with. A user or password that is not empty replaces the connection string's.
struct Login {
    QString connectionString;
    QString user = {};
    QString password = {};
};

/// Opens the driver that the connection string asks for. Throws `DatabaseError`.
std::unique_ptr<Driver> openDriver(const Login& login);
