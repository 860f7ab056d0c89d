#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A private PostgreSQL server on loopback: the real peer of the ODBC driver's tests. It dies with the test program.
class PostgresServer {
public:
    static constexpr const char* kPassword = "se;cre}to";

    PostgresServer();
    ~PostgresServer();

    /// In the suite's form, to be opened with PostgreSQL's driver in place of SQL Server's.
    QString connectionString() const;

private:
    void launch(QProcess& process, const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_folder;
    QProcess m_server;
    quint16 m_port;
};

/// A loopback port on which nobody listens.
quint16 closedPort();
