#include "startup/Startup.h"

#include "app/Connections.h"
#include "app/ProgramState.h"
#include "app/Settings.h"
#include "app/SuiteStore.h"
#include "db/ConnectionLogin.h"
#include "db/DB_Dll.h"
#include "db/LaunchString.h"
#include "db/LoggedUser.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Cipher.h"
#include "platform/os/Folders.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"
#include "startup/Login.h"

#include <QImageReader>

#include <cstdlib>
#include <thread>

namespace {

constexpr int kWorkstationKeyWidth = 50;

/// Where the main connection goes, and what it takes to go somewhere else.
struct Destination {
    QString server;
    QString database;
    QString givenConnString = {};
    /// On Oracle the launch string's user and password are the connection's too.
    std::optional<LaunchString> oracleLogin = {};
    bool askFirst = false;

    QString connString() const {
        if (!oracleLogin || !givenConnString.isEmpty())
            return givenConnString;
        return oracleConnectionString(database, oracleLogin->user, oracleLogin->password.value_or(QString()));
    }
};

QString workstationName() {
    return (UtilSistema::NombreEquipo() + '|' + UtilSistema::UsuarioSistema()).toUpper();
}

void identifyWorkstation() {
    ProgramState& state = gState();
    state.HelpFile = os::programFolder() + "/htmlhelp/kemotalplus.chm";
    state.ClaveSesion = Utilidades::CortarTexto(workstationName(), kWorkstationKeyWidth);
    state.BarraPlana = Utilidades::AEntero(suiteValue(state.ClaveSesion, "FlatToolbars", "1"));
}

LaunchString launchFromIni() {
    const QString section = workstationName() + "BaseDeDatos";
    const auto clean = [](const QString& value) { return Utilidades::QuitarCaracteres(value, u"|").trimmed(); };
    const auto secret = [&](const char* key, const char* shippedKey) {
        const QString stored = suiteValue(section, key);
        return clean(stored.isEmpty() ? suiteValue("Inicio", shippedKey)
                                      : Utilidades::Descifrar(stored).value_or(QString()));
    };
    const QString user = secret("Usuario", "Usuario");
    return {.server = clean(suiteValue(section, "Servidor")),
            .database = clean(suiteValue(section, "DbName")),
            .user = user,
            .password = secret("UserPassWord", "Password"),
            .loggedUser = user};
}

Destination readLaunch(const StartOptions& options) {
    const QString text = options.CadenaParametros.isEmpty() ? os::commandLine() : options.CadenaParametros;
    const LaunchString launch = options.UsaIni && isBlank(text) ? launchFromIni() : LaunchString::parse(text);
    gState().ParametroAdicional = launch.mode;
    gState().Caja = launch.cashDesk;
    UsuarioLogeado() = launch.loggedUser;
    if (launch.password)
        PasswordUsuario() = *launch.password;

    const bool oracle = launch.server.startsWith(u'#');
    Destination destination{launch.server.sliced(oracle ? 1 : 0), launch.database, options.ConnString};
    destination.askFirst = isBlank(destination.server) || launch.user.isEmpty();
    // The dialog chooses the platform anew.
    if (oracle && !destination.askFirst)
        destination.oracleLogin = launch;
    return destination;
}

void connectTo(const Destination& destination) {
    DB_Dll& base = gBase();
    base.useSuiteLogin(NombreServidor(destination.server), destination.database);
    if (!base.OpenServerADODB({.PideParametrosSQL = destination.askFirst, .ConnString = destination.connString()}))
        endProgram(EXIT_FAILURE);
    ConectarEstadisticas();
    base.gCnn.setCommandTimeout(gState().TimeOutComandos);
    base.gCnn.setReadUncommitted(true);
}

void prepareServices() {
    const DB_Dll& base = gBase();
    if (base.gDBName.isEmpty())
        return;
    gState().CadenaODBC = "DSN=" + base.gDBName + "; UID=" + base.gUsuario + "; PWD=" + base.gUserPassWord;
    setUpLookups();
    CargarConfiguracion();
}

void logIn(Destination destination) {
    while (!ValidaUsuario(UsuarioLogeado(), PasswordUsuario())) {
        // What was read so far belongs to the user who was refused, and must not outlive a failed second reading.
        gBase().gEsAdmin = false;
        const auto elsewhere = askForAnotherUser();
        if (!elsewhere) {
            gBase().readAdministratorFlag();
            loadUserSettings();
            return;
        }
        destination = {
            .server = elsewhere->server, .database = elsewhere->database, .oracleLogin = destination.oracleLogin};
        connectTo(destination);
        prepareServices();
    }
}

void start(const StartOptions& options) {
    // The login's cipher is made ready while the banner's fonts are set up. So are Qt's image plugins, which it opens
    // at the first picture that it reads from a file: the lot screen's menu bar reads one. That thread has long ended
    // when the start-up does, which waits for it however it ends.
    Utilidades::prepareCipher();
    const std::jthread imagePlugins([] { QImageReader::supportedImageFormats(); });
    const Banner banner("Conectando Base de Datos");
    gCartel().CartelMostrar("Iniciando Aplicacion", os::programName(), "Espere por favor");
    identifyWorkstation();

    Destination destination;
    if (!gBase().gOpenFlag) {
        destination = readLaunch(options);
        connectTo(destination);
    }
    prepareServices();
    logIn(destination);
    ControlAcceso();
}

} // namespace

void InicioSistema(const StartOptions& options) {
    // No error may be ignored here: the step that failed could be the user's check.
    if (runStep(reportedAs("InicioSistema", Buttons::Ok), [&] { start(options); }) != StepResult::Done)
        endProgram(EXIT_FAILURE);
}
