#pragma once

#include <QString>

#include <optional>

/// What the operator left in the connection dialog.
struct ConnectionChoice {
    QString server;
    QString database;
    bool oracle = false;
};

/// Shows the connection dialog filled with these values and the logged user; nothing when it is cancelled.
/// "Conectar" also stores the typed `UsuarioLogeado` and `PasswordUsuario`.
std::optional<ConnectionChoice> askConnection(const QString& server, const QString& database);
