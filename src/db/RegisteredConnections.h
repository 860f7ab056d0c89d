#pragma once

// BASES.TXT, the connections registered on this workstation. Sibling programs read it too.
// A file that exists but cannot be read or written throws.

#include <QString>

#include <optional>
#include <vector>

struct RegisteredConnection {
    /// What the list shows, and the file's key.
    QString name;
    QString database;
    /// May end in ":" and a port.
    QString server;
};

/// "DATABASE / SERVER", without the port.
QString connectionName(const QString& server, const QString& database);

bool hasConnectionsFile();
/// In the file's order, without the nameless ones.
std::vector<RegisteredConnection> registeredConnections();
/// The first one of exactly this name. This one reports a failure itself, and then finds nothing.
std::optional<RegisteredConnection> DatosBase(const QString& Nombre);

/// Appends a line with the suite's login for the database.
void RegistrarBaseEnArchivo(const QString& server, const QString& database);
