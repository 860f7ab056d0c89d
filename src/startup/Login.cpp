#include "startup/Login.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "app/Logs.h"
#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/os/ArchivoIni.h"
#include "platform/os/Cipher.h"
#include "platform/os/Folders.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"

#include <cstdlib>

namespace {

constexpr int kTries = 3;
constexpr QStringView kSupervisorLogin = u"VEVIRUVOZE VODIROZ EZ";

std::vector<Value> acceptedSystems() {
    if (sameText(os::programName(), u"VANDEL"))
        return {"VANDEL"};
    return {"hb417qt", "KEMO"};
}

/// The name of the menu entry through which the user was granted `process`.
QString taskOf(const QString& user, const QString& process) {
    DB_Dll& base = gBase();
    const Recordset task = base.AbrirRecordset(sql::format(
        "SELECT TA_MENU.Nombre FROM TA_TAREAS with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave"
        " WHERE TA_TAREAS.USUARIO = ? AND TA_MENU.Proceso LIKE ?",
        user, '%' + process + '%'));
    if (!task.Eof())
        return task["Nombre"].toText();
    const bool suiteLogin = sameText(base.gUsuario, base.gDBName) || sameText(base.gUsuario, kSupervisorLogin);
    return suiteLogin ? os::programName() : QString();
}

/// The enciphered password of the user's row; nothing when there is no row.
std::optional<QString> storedPassword(const QString& user) {
    const Recordset row = gBase().AbrirRecordset(sql::format(
        "SELECT * FROM TA_USUARIOS WHERE NOMBRE = ? AND SISTEMA IN (?)", user.trimmed(), sql::list(acceptedSystems())));
    if (row.Eof())
        return std::nullopt;
    return row["Password"].toText();
}

/// No password can match while the key is gone or is not the one the passwords were enciphered with, and the
/// operator must not think that theirs was wrong. Nothing when the refusal is the ordinary one.
std::optional<QString> keyTrouble(const QString& user) {
    if (!Utilidades::keyIsReadable())
        return QString("No se pueden leer las claves de los usuarios: falta o está dañada la clave "
                       "de cifrado de %1.\r\nComuniquese con el administrador de sistemas")
            .arg(ArchivoIni::kSuiteStore);
    const auto stored = storedPassword(user);
    if (stored && Utilidades::sealedWithAnotherKey(*stored))
        return QString("No se pueden leer las claves de los usuarios: la clave de cifrado de %1 no es la de "
                       "esta base de datos.\r\nComuniquese con el administrador de sistemas")
            .arg(ArchivoIni::kSuiteStore);
    return std::nullopt;
}

} // namespace

bool ValidaUsuario(const QString& user, const QString& password) {
    const auto stored = storedPassword(user);
    const auto deciphered = stored ? Utilidades::Descifrar(*stored) : std::nullopt;
    return deciphered && sameText(*deciphered, password);
}

std::optional<ConnectionChoice> askForAnotherUser() {
    const QString refusal =
        keyTrouble(UsuarioLogeado())
            .value_or("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    showMessage(refusal, Icon::Critical, "Atencion!");
    const DB_Dll& base = gBase();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        auto choice = askConnection(base.gServidor, base.gDBName);
        if (!choice)
            endProgram(EXIT_FAILURE);
        if (ValidaUsuario(UsuarioLogeado(), PasswordUsuario())) {
            const bool samePlace = sameText(choice->server, base.gServidor) && sameText(choice->database, base.gDBName);
            return samePlace ? std::nullopt : choice;
        }
        if (const auto trouble = keyTrouble(UsuarioLogeado()))
            showMessage(*trouble, Icon::Critical, "Atencion!");
        else
            showMessage("Usuario o Clave incorrecta", Icon::Information, "Atencion");
        RegistraAccion({.kind = ActionKind::Alta, .Detalle = "Intento de inicio de sesion fallido"});
    }
    showMessage("Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas",
                Icon::Critical, "Atencion!");
    endProgram(EXIT_FAILURE);
}

void ControlAcceso(const QString& Formulario) {
    const QString name = Formulario.isEmpty() ? os::programName() : Formulario;
    QString& user = UsuarioLogeado();
    if (user.isEmpty())
        user = gBase().gUsuario;
    QString task;
    ignoringErrors("ControlAcceso", [&] { task = taskOf(user, name); });

    const auto logged = [](const QString& text) { return text.trimmed().toUpper(); };
    ListaCampos row;
    row.AgregaCampo("Maquina", logged(UtilSistema::NombreEquipo()))
        .AgregaCampo("Usuario", logged(user))
        .AgregaCampo("Formulario", logged(name))
        .AgregaCampo("Tarea", logged(task))
        .AgregaCampo("Ingreso", workstationMinute())
        .AgregaCampo("NombreUsuario", user);
    // The operator has been told of a failure, which does not keep anyone from working.
    std::ignore = GActualizarDatoScript({ArmaSentenciaSQL(row, "Control_Acceso")});
}
