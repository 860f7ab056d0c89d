// DB_Dll: the program-wide object, opening and reopening, and the error box.

#include "db/DB_Dll.h"

#include "db/ConnectionLogin.h"
#include "db/LoggedUser.h"
#include "db/frmAcceso.h"
#include "platform/data/ConnectionString.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Step.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

namespace {

constexpr int kDataAccessMark = 5;
constexpr int kTimeoutAfterReconnecting = 90;
constexpr QChar kOracleMark = u'#';

std::optional<DB_Dll>& mainBase() {
    static std::optional<DB_Dll> base;
    return base;
}

QString connectionStringOf(const DB_Dll& base) {
    if (base.gServidor.contains(kOracleMark))
        return oracleConnectionString(base.gDBName, base.gUsuario, base.gUserPassWord);
    return sqlServerConnectionString(base.gServidor, base.gDBName, base.gUsuario, base.gUserPassWord) + base.gExtended;
}

/// False when the operator cancels.
bool fillFromDialog(DB_Dll& base) {
    const auto choice = askConnection(base.gServidor, base.gDBName);
    if (!choice)
        return false;
    base.useSuiteLogin(choice->server, choice->database);
    base.gProveedor = choice->oracle ? DB_Dll::kOracleProvider : DB_Dll::pSQLOLEDB;
    if (choice->oracle && !base.gServidor.contains(kOracleMark))
        base.gServidor.prepend(kOracleMark);
    base.gConnString = connectionStringOf(base);
    return true;
}

bool wantsAnotherAttempt(const DB_Dll& base, const DbError& error) {
    const QString text =
        " Estado de Sql: " + error.SQLState + "\rNumero de Error: " + QString::number(error.Number) +
        "\rDescripcion: " + error.Description + "\rCodigo Nativo: " + QString::number(error.NativeError) +
        "\r\r\nNombre de Proceso: " + os::programName() +
        "\r\r\n\r\n1. Verifique el Usuario, contraseña y base de datos"
        "\r\n2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : " +
        base.gServidor + "\\KEMOTAL\r\n3. Verifique si el inicio de sesion para el usuario " + base.gUsuario +
        " existe\r\n\r\n\r\n - Desea Intentarlo Nuevamente??? ";
    return confirm(text, " Error de Conexion a Base de Datos", Icon::Critical);
}

bool mainBaseHasUsers() {
    return gBase().gCnn.isOpen() && gBase().ExisteTablaDB("TA_USUARIOS");
}

void connect(DB_Dll& base, const OpenOptions& options) {
    base.close();
    base.gCnn.Open({base.gConnString});
    base.gOpenFlag = true;
    if (!options.ValidaAdmin) {
        base.gEsAdmin = true;
    } else if (!isBlank(base.gDBName)) {
        base.gCnn.setDefaultDatabase(base.gDBName);
        // A connection opened silently is the program's own, not the user's.
        if (options.MuestraError)
            base.readAdministratorFlag();
        else if (mainBaseHasUsers())
            base.gEsAdmin = true;
    }
}

enum class LocalFailure { NoFile, Password, Other };

LocalFailure localFailureOf(const DbErrors& errors) {
    const QString state = errors.empty() ? QString() : errors.front().SQLState;
    if (state == "3024" || state == "3051" || state == "3044")
        return LocalFailure::NoFile;
    return state == "3031" ? LocalFailure::Password : LocalFailure::Other;
}

bool chooseLocalFile(DB_Dll& base) {
    const auto file = DialogoArchivo("Buscar Base de Datos", "Base de Datos de Microsoft Access |*.MDB");
    // The driver that opens the file would close it again, and with it the embedded database's locks.
    if (!file || !tellingErrors([&] { os::refuseReservedFile(*file); }, Icon::Critical))
        return false;
    base.gDBName = *file;
    return true;
}

/// The attribute that gives a local file its password; nothing when the operator cancels.
std::optional<QString> localPasswordClause(const DB_Dll& base) {
    const QString key = "Jet OLEDB:Database Password";
    if (base.gIgnoraPassWord)
        return connectionAttribute(key, base.gUserPassWord);
    const auto typed = askText({.text = "ingrese el password:", .title = "Password Access", .masked = true});
    return typed ? std::optional(u' ' + connectionAttribute(key, *typed)) : std::nullopt;
}

} // namespace

DB_Dll& gBase() {
    auto& base = mainBase();
    if (base)
        return *base;
    // Only the program's connection holds transactions; while one is open, no step may wait for the operator.
    setTransactionProbe([] { return mainBase() && mainBase()->gCnn.inTransaction(); });
    return base.emplace();
}

void releaseBase() {
    mainBase().emplace();
}

void DB_Dll::useSuiteLogin(const QString& server, const QString& database) {
    gUserPassWord = connectionPassword(server, database);
    gServidor = server;
    gUsuario = gDBName = database;
}

bool DB_Dll::OpenServerADODB(const OpenOptions& options) {
    gOpenFlag = false;
    if (gProveedor.isEmpty())
        gProveedor = pSQLOLEDB;
    gConnString = isBlank(options.ConnString) ? connectionStringOf(*this) : options.ConnString;

    for (bool ask = options.PideParametrosSQL;; ask = true) {
        try {
            if (ask && !fillFromDialog(*this))
                return false;
            connect(*this, options);
            return gOpenFlag;
        } catch (const DatabaseError& failure) {
            close();
            if (!options.MuestraError || !wantsAnotherAttempt(*this, failure.entries().front()))
                return false;
            gCnn.clearErrors();
        } catch (const Error& failure) {
            close();
            if (options.MuestraError)
                showMessage(failure.description(), Icon::None);
            return false;
        }
    }
}

bool DB_Dll::ReintentaConectar() {
    close();
    gCnn.setCommandTimeout(kTimeoutAfterReconnecting);
    const Login login = gCnn.login();
    const auto dialog = [this](const Error& error) {
        // An unreachable server is what the caller expects; it asks the operator itself.
        return error.number() == errors::kProviderFailure ? Answer::Abort : TratamientoErrores(error, "AbrirRecordset");
    };
    gOpenFlag = runStep(dialog, [&] { gCnn.Open(login); }) == StepResult::Done;
    return gOpenFlag;
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    if (isBlank(gDBName) && !chooseLocalFile(*this))
        return;
    for (std::optional<QString> passwordClause = QString(); passwordClause;) {
        const QString built = connectionAttribute("PROVIDER", gProveedor) +
                              connectionAttribute("Data Source ", gDBName) + connectionAttribute(CadenaID, gUsuario) +
                              connectionAttribute(CadenaPWD, gUserPassWord) + gExtended;
        const QString text = (ConnString.isEmpty() ? built : ConnString) + *passwordClause;
        try {
            gCnn.Open({text});
            gConnString = text;
            return;
        } catch (const Error& failure) {
            const LocalFailure cause = localFailureOf(gCnn.Errors());
            const bool storedPasswordRefused = gIgnoraPassWord && !passwordClause->isEmpty();
            if (cause == LocalFailure::Password && !storedPasswordRefused) {
                passwordClause = localPasswordClause(*this);
            } else if (cause != LocalFailure::NoFile) {
                showMessage(QString::number(failure.number()) + "  " + failure.description(), Icon::Critical);
                return;
            } else if (!chooseLocalFile(*this)) {
                return;
            }
        }
    }
}

void DB_Dll::close() {
    gOpenFlag = false;
    gCnn.Close();
}

void DB_Dll::readAdministratorFlag() {
    if (mainBaseHasUsers())
        gEsAdmin = Utilidades::ANumero(DatosTabla("ta_usuarios", UsuarioLogeado(), "Administrador", "nombre")) == 1;
}

bool DB_Dll::isOracle() const {
    return gConnString.contains(QLatin1String("oracle"), Qt::CaseInsensitive) &&
           ConnectionString(gConnString).target() == ConnectionString::Target::Oracle;
}

Answer DB_Dll::TratamientoErrores(const Error& CodErr, const QString& Rutina, Buttons Botones) const {
    const QString log = ArchivoErrores.isEmpty() ? os::programFile(kErrorLogName) : ArchivoErrores;
    return ErrorReporter{kDataAccessMark, log}.report(CodErr, Rutina, Botones);
}

ErrorDialog DB_Dll::reportedAs(const QString& Rutina) const {
    return [this, Rutina](const Error& error) { return TratamientoErrores(error, Rutina); };
}
