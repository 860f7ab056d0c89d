#pragma once

#include "db/frmAcceso.h"

/// Whether the user has a row of TA_USUARIOS for this suite, with this password (letter case aside).
bool ValidaUsuario(const QString& user, const QString& password);

/// After a refusal: offers the connection dialog up to three times, and ends the program unless a user is accepted.
/// Gives the dialog's server and database when they are not those of the open connection.
std::optional<ConnectionChoice> askForAnotherUser();

/// Writes the access row of this start. An empty `Formulario` stands for the program's name.
void ControlAcceso(const QString& Formulario = {});
