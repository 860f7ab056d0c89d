#pragma once

#include <QString>

// Who works with the program. Start-up and the connection dialog assign these: `UsuarioLogeado() = name;`

/// The application's user, who is not the connection's login.
QString& UsuarioLogeado();
QString& PasswordUsuario();

/// The setting SS_CONFIDENCIALIDAD: whether statements on the accounting entries get restricted views too.
bool& gSSConfidencialidad();
