#pragma once

#include <QString>

#include <optional>

struct TypedConnection {
    QString server;
    QString database;
    QString user = {};
    QString password = {};
};

/// Whether this very login opens the database. Shows nothing, and leaves `gBase` alone.
bool ExisteBaseDeDatos(const TypedConnection& connection);

/// Whether a connection to this server and database is in BASES.TXT.
bool isRegistered(const TypedConnection& connection);

/// Tests the connection, first with the suite's login and then with the typed one; adds it to BASES.TXT; and has the
/// suite's assistant create its data source. The operator is told of whatever goes wrong.
/// False when the connection did not open.
bool registerConnection(const TypedConnection& typed);

/// Runs a command line, without a shell, and waits for it. Gives the error text when it could not be run.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
std::optional<QString> EjecutarCmdRegDB(const QString& Archivo);
