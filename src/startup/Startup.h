#pragma once

#include <QString>

struct StartOptions {
    /// Empty for the process's command line.
    QString CadenaParametros = {};
    /// Empty for the one that the launch string leads to.
    QString ConnString = {};
    /// Without a launch string, take the connection and the user from the INI store.
    bool UsaIni = false;
};

/// Connects, loads the settings, checks the user and writes the access row; or else ends the program. With the
/// connection already open it reads no launch string, and repeats the rest.
void InicioSistema(const StartOptions& options = {});
