#include "platform/data/Connection.h"

namespace {

Connection::DriverFactory& standardFactory() {
    static Connection::DriverFactory factory;
    return factory;
}

} // namespace

Connection::Connection() : m_factory(standardFactory() ? standardFactory() : openDriver) {}

void Connection::setStandardDriverFactory(DriverFactory factory) {
    standardFactory() = std::move(factory);
}

Connection::~Connection() = default;

template <typename Operation>
auto Connection::recorded(Operation operation) {
    m_errors.clear();
    try {
        return operation();
    } catch (const DatabaseError& failure) {
        m_errors = failure.entries();
        throw;
    }
}

Driver& Connection::driver() {
    if (!m_driver)
        throw DatabaseError({{errors::kConnectionClosed, "La conexión con la base de datos está cerrada.", "08003",
                              native::kLinkLost}});
    return *m_driver;
}

void Connection::Open(const Login& login) {
    recorded([&] {
        if (isOpen())
            throw Error(errors::kAlreadyOpen, "La operación no está permitida si la conexión está abierta.");
        m_login = login;
        auto opened = m_factory(m_login);
        opened->setTimeout(m_timeout);
        if (m_readUncommitted)
            opened->setReadUncommitted(true);
        m_driver = std::move(opened);
    });
}

void Connection::Close() {
    m_driver.reset();
}

BatchResult Connection::run(const QString& batch) {
    return recorded([&] {
        BatchResult result = driver().execute(batch);
        if (!result.errors.empty())
            throw DatabaseError(std::move(result.errors));
        return result;
    });
}

qint64 Connection::Execute(const QString& batch) {
    return run(batch).rowsAffected;
}

Recordset Connection::query(const QString& batch) {
    BatchResult result = run(batch);
    return result.results.empty() ? Recordset() : Recordset(std::move(result.results.front()));
}

void Connection::BeginTrans() {
    run("BEGIN TRANSACTION");
}

void Connection::CommitTrans() {
    run("COMMIT TRANSACTION");
}

void Connection::RollbackTrans() {
    run("ROLLBACK TRANSACTION");
}

bool Connection::inTransaction() const {
    return m_driver && m_driver->inTransaction();
}

QStringList Connection::tables() {
    return recorded([&] { return driver().tables(); });
}

std::vector<Field> Connection::columns(const QString& table) {
    return recorded([&] { return driver().columns(table); });
}

QString Connection::DefaultDatabase() const {
    return m_driver ? m_driver->defaultDatabase() : QString();
}

void Connection::setDefaultDatabase(const QString& name) {
    recorded([&] { driver().setDefaultDatabase(name); });
}

void Connection::setCommandTimeout(int seconds) {
    m_timeout = seconds;
    if (m_driver)
        recorded([&] { m_driver->setTimeout(seconds); });
}

void Connection::setReadUncommitted(bool on) {
    m_readUncommitted = on;
    if (m_driver)
        recorded([&] { m_driver->setReadUncommitted(on); });
}

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.BeginTrans();
}

Transaction::~Transaction() {
    if (m_committed || !m_connection.inTransaction())
        return;
    const DbErrors cause = m_connection.Errors();
    try {
        m_connection.RollbackTrans();
    } catch (const Error&) {
        // Dropping the link is the one other way to be sure that nothing of the transaction stays.
        m_connection.Close();
    }
    m_connection.clearErrors();
    for (const DbError& entry : cause)
        m_connection.addError(entry);
}

void Transaction::commit() {
    m_connection.CommitTrans();
    m_committed = true;
}
