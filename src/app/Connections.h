#pragma once

// The connections beside the main one.

#include <QString>

#include <optional>

class DB_Dll;
struct LaunchString;

/// The statistics database, which is optional and holds the settings that all of a site's databases share.
DB_Dll& gBaseEstadisticas();
/// Open only after `ConexionBaseRemota` has answered true.
DB_Dll& gBaseRemota();
/// Closes these two and the main one.
void closeConnections();

/// The bare name in a server text: "central/srv01:1433" gives "srv01".
QString NombreServidor(const QString& server);

/// How the program reaches the database that `launch` names: with the suite's login for that database, whose
/// password is `loginPassword` when given, else the stored one; on Oracle with the launch string's own user and
/// password.
QString programConnectionString(const LaunchString& launch, const std::optional<QString>& loginPassword = {});

/// Opens the statistics database on the main connection's server and reads `TimeOutComandos` from it. Never fails.
void ConectarEstadisticas();

struct RemoteDatabase {
    /// Empty for the remote server of the settings.
    QString server = {};
    QString database = {};
    QString login = {};
    QString password = {};
    /// The point of sale whose row of X_KS_TPV records the outcome.
    QString pointOfSale = {};
    QString port = {};
};

/// Opens `gBaseRemota()` and says whether it opened. A server that cannot be reached shows no message.
bool ConexionBaseRemota(const RemoteDatabase& remote = {});
