#pragma once

#include "platform/data/Driver.h"
#include "platform/data/Recordset.h"

#include <functional>

/// A connection to the database and its error list. An operation that fails leaves at least one entry in the list
/// and throws `DatabaseError`; the next operation empties the list.
class Connection {
public:
    using DriverFactory = std::function<std::unique_ptr<Driver>(const Login&)>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Throws `errors::kAlreadyOpen`, with an empty list, on an open connection.
    void Open(const Login& login);
    void Close();
    bool isOpen() const { return m_driver != nullptr; }
    /// What the last `Open` was given, whether it succeeded or not.
    const Login& login() const { return m_login; }
    const QString& ConnectionString() const { return m_login.connectionString; }

    /// Runs a batch and gives the number of rows that it wrote.
    qint64 Execute(const QString& batch);
    /// Runs a batch and gives its first rows; a closed recordset when it has none to return.
    Recordset query(const QString& batch);
    /// Runs a batch and gives all that it produced.
    BatchResult run(const QString& batch);

    const DbErrors& Errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }
    /// For a failure that a caller finds itself and that must not pass as success.
    void addError(DbError entry) { m_errors.push_back(std::move(entry)); }

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    QStringList tables();
    std::vector<Field> columns(const QString& table);

    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& name);
    /// These two last across a reopening.
    int CommandTimeout() const { return m_timeout; }
    void setCommandTimeout(int seconds);
    void setReadUncommitted(bool on);

    /// Tests put a driver of their own between the connection and the database.
    void setDriverFactory(DriverFactory factory) { m_factory = std::move(factory); }
    /// Likewise for every connection made from now on; an empty factory means `openDriver` again.
    static void setStandardDriverFactory(DriverFactory factory);

private:
    template <typename Operation>
    auto recorded(Operation operation);
    Driver& driver();

    DriverFactory m_factory;
    std::unique_ptr<Driver> m_driver;
    Login m_login;
    DbErrors m_errors;
    int m_timeout = 30;
    bool m_readUncommitted = false;
};

/// Rolls back when it goes out of scope without `commit`, leaving the error list as the failure left it.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_committed = false;
};
