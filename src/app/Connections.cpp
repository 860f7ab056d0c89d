#include "app/Connections.h"

#include "app/ProgramState.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "app/SuiteStore.h"
#include "db/ConnectionLogin.h"
#include "db/DB_Dll.h"
#include "db/LaunchString.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Guards.h"
#include "platform/text/Codes.h"

#include <limits>

namespace {

constexpr int kDefaultTimeout = 90;
constexpr int kRemoteTimeout = 360;
/// A point of sale on this port runs a database that the program cannot speak to.
constexpr QStringView kForeignPort = u"3306";

bool openQuietly(DB_Dll& base, const RemoteDatabase& where) {
    base.gProveedor = DB_Dll::pSQLOLEDB;
    base.gServidor = where.server;
    base.gDBName = where.database;
    base.gUsuario = where.login;
    base.gUserPassWord = where.password;
    return base.OpenServerADODB({.MuestraError = false});
}

int storedTimeout() {
    const int seconds = Utilidades::AEntero(CfgTP("TimeOut"));
    if (seconds == 0)
        GrabaCfgTP("TimeOut", 0, {.Grupo = "BaseDeDatos"});
    return seconds > 0 && seconds <= std::numeric_limits<qint16>::max() ? seconds : kDefaultTimeout;
}

/// A missing key is stored with its default, so that whoever sets the site up finds it there.
QString remoteSetting(const QString& key, const QString& shippedKey) {
    QString value = CfgTP(key);
    if (isBlank(value)) {
        value = suiteValue("BaseRemota", shippedKey);
        GrabaCfgTP(key, value);
    }
    return value;
}

/// `set` is what the keys end in: nothing for the first set, "1" for the second.
RemoteDatabase configuredRemote(const QString& set) {
    RemoteDatabase remote{.server = remoteSetting("grServer" + set, "Servidor" + set),
                          .database = remoteSetting("grdbname" + set, "DbName"),
                          .login = remoteSetting("gruser" + set, "DbName"),
                          .password = CfgTP("grpass" + set)};
    if (isBlank(remote.password))
        remote.password = suiteValue("BaseRemota", "Password");
    return remote;
}

bool openRemote(const RemoteDatabase& remote) {
    DB_Dll& base = gBaseRemota();
    base.gCnn.setCommandTimeout(gState().TimeOutComandos);
    Pacer().yieldNow();
    if (!openQuietly(base, {.server = NombreServidor(remote.server.trimmed()),
                            .database = remote.database.trimmed(),
                            .login = remote.login.trimmed(),
                            .password = remote.password.trimmed()}))
        return false;
    base.gCnn.setCommandTimeout(kRemoteTimeout);
    return true;
}

void recordAttempt(const QString& pointOfSale, bool opened) {
    const QString code = Utilidades::FormatoCodigo(pointOfSale);
    std::ignore = gBase().EjecutaConsultaSQL(
        opened ? sql::format("UPDATE X_KS_TPV SET CONECTADO = 1 WHERE CODIGO = ?", code)
               : sql::format("UPDATE X_KS_TPV SET CONECTADO = 0, ULTIMA_DETECCION = ? WHERE CODIGO = ?",
                             FechaServidor(), code));
}

bool connectRemote(const RemoteDatabase& remote) {
    gBaseRemota().close();
    if (remote.server.isEmpty())
        return openRemote(configuredRemote("")) || openRemote(configuredRemote("1"));
    const bool opened = openRemote(remote);
    if (!remote.pointOfSale.isEmpty())
        recordAttempt(remote.pointOfSale, opened);
    return opened;
}

} // namespace

DB_Dll& gBaseEstadisticas() {
    static DB_Dll base;
    return base;
}

DB_Dll& gBaseRemota() {
    static DB_Dll base;
    return base;
}

void closeConnections() {
    gBaseRemota().close();
    gBaseEstadisticas().close();
    releaseBase();
}

QString NombreServidor(const QString& server) {
    return server.sliced(server.indexOf(u'/') + 1).section(u':', 0, 0);
}

QString programConnectionString(const LaunchString& launch, const std::optional<QString>& loginPassword) {
    if (launch.server.startsWith(u'#'))
        return oracleConnectionString(launch.database, launch.user, launch.password.value_or(QString()));
    DB_Dll base;
    base.useSuiteLogin(NombreServidor(launch.server), launch.database);
    return sqlServerConnectionString(base.gServidor, base.gDBName, base.gUsuario,
                                     loginPassword.value_or(base.gUserPassWord));
}

void ConectarEstadisticas() {
    gState().TimeOutComandos = kDefaultTimeout;
    gBaseEstadisticas().close();
    ignoringErrors("ConectarEstadisticas", [] {
        const QString name = suiteValue("Estadisticas", "DbName");
        if (openQuietly(gBaseEstadisticas(), {.server = gBase().gServidor,
                                              .database = name,
                                              .login = name,
                                              .password = suiteValue("Estadisticas", "Password")}))
            gState().TimeOutComandos = storedTimeout();
    });
}

bool ConexionBaseRemota(const RemoteDatabase& remote) {
    if (remote.port.trimmed() == kForeignPort)
        return false;
    bool opened = false;
    runStep(reportedAs("Conexion Base Remota", Buttons::RetryCancel), [&] { opened = connectRemote(remote); });
    return opened;
}
