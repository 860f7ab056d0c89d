#include "db/Registration.h"

#include "db/ConnectionLogin.h"
#include "db/DB_Dll.h"
#include "db/RegisteredConnections.h"
#include "platform/os/Folders.h"
#include "platform/os/Process.h"
#include "platform/text/Codes.h"

#include <QProcess>

namespace {

Answer registrationFailed(const Error& error) {
    const QString number = (error.number() < 0 ? "" : " ") + QString::number(error.number());
    return showMessage("SQL Server start failed.  \rSQL-DMO error:  " + number + u' ' + error.description(),
                       Icon::None);
}

/// The connection that opened, which the operator may have corrected after a failure.
std::optional<TypedConnection> firstThatOpens(const TypedConnection& typed) {
    const QString name = typed.database.toUpper();
    if (ExisteBaseDeDatos({typed.server, name, name, connectionPassword(typed.server, name)}))
        return typed;

    DB_Dll test;
    test.gServidor = typed.server;
    test.gDBName = typed.database;
    test.gUsuario = typed.user;
    test.gUserPassWord = typed.password;
    if (test.OpenServerADODB({.ValidaAdmin = false}))
        return TypedConnection{test.gServidor, test.gDBName};
    showMessage("NO SE PUDO CONECTAR AL SERVIDOR " + typed.server +
                    " VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO",
                Icon::Information, "AVISO AL OPERADOR");
    return std::nullopt;
}

void createDataSource(const TypedConnection& connection) {
    if (const auto assistant = os::findFile(os::programFolder(), "AsistenteDSN"))
        os::startProgram(*assistant, {connectionAttribute("Server", connection.server) +
                                      connectionAttribute("DB", connection.database)});
}

} // namespace

bool ExisteBaseDeDatos(const TypedConnection& connection) {
    return DB_Dll().OpenServerADODB({.ConnString = sqlServerConnectionString(connection.server, connection.database,
                                                                             connection.user, connection.password),
                                     .ValidaAdmin = false,
                                     .MuestraError = false});
}

bool isRegistered(const TypedConnection& connection) {
    const auto found = DatosBase(connectionName(connection.server, connection.database));
    return found && !isBlank(found->server);
}

bool registerConnection(const TypedConnection& typed) {
    std::optional<TypedConnection> opened;
    runStep(registrationFailed, [&] {
        opened = firstThatOpens(typed);
        // The dialog in which a failed connection was corrected may have registered it already.
        if (opened && !isRegistered(*opened))
            RegistrarBaseEnArchivo(opened->server, opened->database);
    });
    if (opened)
        runStep(registrationFailed, [&] { createDataSource(*opened); });
    return opened.has_value();
}

std::optional<QString> EjecutarCmdRegDB(const QString& Archivo) {
    const QStringList words = QProcess::splitCommand(Archivo);
    if (ignoringErrors("EjecutarCmdRegDB", [&] { os::runProgram(words.value(0), words.mid(1)); }))
        return std::nullopt;
    return "Error al ejecutar el comando";
}
