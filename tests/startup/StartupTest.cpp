#include "startup/Startup.h"
#include "db/ConnectionLogin.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/forms/Dll_Display.h"
#include "platform/os/ArchivoIni.h"
#include "platform/os/Cipher.h"
#include "platform/os/Folders.h"
#include "platform/os/UtilSistema.h"
#include "support/PlantTest.h"
#include "support/TemporaryHome.h"

#include <QFile>

using testing::ElementsAre;

namespace {

constexpr const char* kRefused = "El usuario o clave en la base de datos es incorrecto!";

class Startup : public PlantTest {
protected:
    void SetUp() override {}

    /// Whether the program is still running after its start-up.
    static bool starts(const StartOptions& options) {
        try {
            InicioSistema(options);
            return true;
        } catch (const ProgramEnd& end) {
            EXPECT_NE(end.exitCode, 0);
            stopProgram();
            return false;
        }
    }

    static void connectInDialog(const QString& user, const QString& password, const QString& database = kDatabase) {
        ui::whenShown("frmAcceso", [=] {
            ui::fill("TxtUserId", user);
            ui::fill("TxtUserPassword", password);
            ui::fill("TxtDbName", database);
            ui::fill("TxtServidor", kServer);
            ui::click("bcAceptar");
        });
    }
    static void cancelDialog() {
        ui::whenShown("frmAcceso", [] { ui::press(Qt::Key_Escape); });
    }
    void registerNothing() { ASSERT_TRUE(QFile(home() + "/BASES.TXT").open(QIODevice::WriteOnly)); }
};

} // namespace

TEST_F(Startup, ALaunchStringLogsInAndIsLogged) {
    exec("INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('7', 'Tropas', ?)", "SHELL:" + os::programName());
    exec("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES (?, '7')", kUser);
    ASSERT_TRUE(starts({"@server=red/embedded:1433; @dbname=prueba; @usuario=Operador; @Password=CLAVE-OPERADOR; "
                        "@ParametroAdicional= stock ; @Caja=4"}));

    EXPECT_TRUE(launchedAs(u"STOCK"));
    EXPECT_EQ(gState().Caja, "4");
    EXPECT_EQ(gState().CadenaODBC, "DSN=prueba; UID=prueba; PWD=prueba");
    EXPECT_EQ(gBase().gCnn.CommandTimeout(), 90);
    EXPECT_FALSE(gBase().gEsAdmin);
    EXPECT_FALSE(gCartel().isOpen());
    EXPECT_TRUE(QFile::exists(home() + "/consultas.tlp"));
    EXPECT_THAT(lines("SELECT Usuario, NombreUsuario, Tarea FROM Control_Acceso"),
                ElementsAre("OPERADOR|Operador|TROPAS"));

    // A second run stays with the user and the mode of the first.
    ASSERT_TRUE(starts({launchString()}));
    EXPECT_TRUE(launchedAs(u"STOCK"));
    EXPECT_EQ(rows("Control_Acceso WHERE Usuario = 'OPERADOR'"), 2);
}

TEST_F(Startup, NothingButAUsersOwnPasswordLetsAnyoneIn) {
    exec("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES ('ajeno', 'VANDEL', ?), ('llano', 'KEMO', 'x'), "
         "('vacio', 'KEMO', NULL)",
         Utilidades::Cifrar("x"));
    const std::pair<const char*, const char*> attempts[] = {{kAdmin, kUserPassword},
                                                            {kAdmin, kDatabase},
                                                            {kAdmin, "~ ~"},
                                                            {kAdmin, ""},
                                                            {kDatabase, "x"},
                                                            {"ajeno", "x"},
                                                            {"llano", "x"},
                                                            {"vacio", ""},
                                                            {"x' OR NOMBRE = 'admin", kAdminPassword}};
    for (const auto& [user, password] : attempts) {
        boxes.expect(kRefused);
        cancelDialog();
        EXPECT_FALSE(starts({launchString(user, password)})) << user << ' ' << password;
    }
    EXPECT_EQ(rows("Control_Acceso") + rows("X_KQ_CPTEACCIONES"), 0);
}

TEST_F(Startup, ThreeRefusedTriesEndTheProgram) {
    registerNothing();
    boxes.expect(kRefused);
    for (int attempt = 0; attempt < 3; ++attempt) {
        connectInDialog(kUser, "otra");
        boxes.expect("Usuario o Clave incorrecta");
    }
    boxes.expect("Demasiados intentos");
    EXPECT_FALSE(starts({launchString(kUser, "")}));
    EXPECT_EQ(rows("X_KQ_CPTEACCIONES WHERE Tipo_accion = 'A' AND Usuario = ?", kUser), 3);
}

TEST_F(Startup, TheAcceptedUserDoesNotInheritTheRefusedOnesRights) {
    registerNothing();
    exec("UPDATE TA_USUARIOS SET UNegocio = '   2' WHERE NOMBRE = ?", kUser);
    boxes.expect(kRefused);
    connectInDialog(kUser, kUserPassword);
    ASSERT_TRUE(starts({launchString(kAdmin, "otra")}));
    EXPECT_FALSE(gBase().gEsAdmin);
    EXPECT_EQ(gSettings().gUnidadNegocio, "   2");
}

TEST_F(Startup, AnotherDatabaseInTheRetryIsConnectedAndChecked) {
    registerNothing();
    addDatabase("otra");
    Connection other;
    // Another station's write, not one of the program's statements.
    other.setDriverFactory(openDriver);
    other.Open(login("otra"));
    other.Execute(sql::format("DELETE FROM TA_USUARIOS WHERE NOMBRE = ?", kAdmin));

    boxes.expect(kRefused);
    connectInDialog(kAdmin, kAdminPassword, "otra");
    boxes.expect(kRefused);
    connectInDialog(kUser, kUserPassword, "otra");
    ASSERT_TRUE(starts({launchString(kAdmin, "")}));
    EXPECT_EQ(rows("Control_Acceso"), 0);
    EXPECT_EQ(other.query("SELECT Usuario FROM Control_Acceso")[0].toText(), "OPERADOR");
}

TEST_F(Startup, OnOracleTheRetryReachesTheNewDatabase) {
    registerNothing();
    addDatabase("nueva");
    QStringList opened;
    gBase().gCnn.setDriverFactory([&](const Login& asked) {
        opened << asked.connectionString;
        return openDriver(login(ConnectionString(asked.connectionString).database()));
    });
    boxes.tolerateOthers(); // the stand-in does not speak all of Oracle's dialect
    connectInDialog(kAdmin, kAdminPassword, "nueva");
    ASSERT_TRUE(starts({"@Server=#embedded;@DbName=prueba;@Usuario=admin;@Password=otra;"}));
    EXPECT_THAT(opened, ElementsAre(oracleConnectionString("prueba", "admin", "otra"),
                                    oracleConnectionString("nueva", "admin", "otra")));
}

TEST_F(Startup, WithoutAUserTheDialogComesFirst) {
    registerNothing();
    cancelDialog();
    EXPECT_FALSE(starts({"@Server=embedded;"}));

    connectInDialog(kAdmin, kAdminPassword);
    ASSERT_TRUE(starts({"@Server=embedded;"}));
    EXPECT_TRUE(gBase().gEsAdmin);
}

TEST_F(Startup, TheIniStoreStandsInForABlankLaunchString) {
    const QString section = UtilSistema::NombreEquipo() + '|' + UtilSistema::UsuarioSistema() + "BaseDeDatos";
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, section, "Servidor", kServer);
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, section, "DbName", "prueba|");
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, section, "Usuario", Utilidades::Cifrar(kUser));
    exec("UPDATE TA_USUARIOS SET Password = ?", Utilidades::Cifrar("pembaro"));
    ASSERT_TRUE(starts({.CadenaParametros = " ", .UsaIni = true}));
    EXPECT_EQ(UsuarioLogeado(), kUser);
}

TEST_F(Startup, AnErrorIsReportedAndNeverLetsTheUserIn) {
    exec("DROP TABLE TA_USUARIOS");
    boxes.expect("AbrirRecordset", Answer::Ignore);
    boxes.expect("AbrirRecordset", Answer::Ignore);
    boxes.expect("InicioSistema");
    EXPECT_FALSE(starts({launchString()}));
    EXPECT_EQ(boxes.last().buttons, Buttons::Ok);
    EXPECT_FALSE(gCartel().isOpen());
}

TEST_F(Startup, ARefusedAccessRowDoesNotStopIt) {
    refuseInsertsInto("Control_Acceso");
    boxes.expect("Aviso al Operador!");
    EXPECT_TRUE(starts({launchString()}));
}

/// The file's bytes, or nothing when there is no file.
std::optional<QByteArray> bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

enum class Damage { Missing, Garbage, Halved, Emptied };

void damage(const QString& path, Damage how) {
    QFile file(path);
    if (how == Damage::Missing) {
        ASSERT_TRUE(file.remove());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (how == Damage::Halved || how == Damage::Emptied) {
        ASSERT_TRUE(file.resize(how == Damage::Halved ? file.size() / 2 : 0));
        return;
    }
    QByteArray junk(static_cast<int>(std::min<qint64>(file.size(), 4096)), '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919 + 13) % 256);
    file.write(junk);
}

TEST_F(Startup, ADamagedDatabaseIsReportedAndLeftAsItWas) {
    const struct {
        Damage how;
        const char* database;
        const char* message;
    } cases[] = {
        {Damage::Missing, "falta", "No se puede abrir la base de datos 'falta': no existe."},
        {Damage::Garbage, "basura", "No se puede abrir la base de datos (file is not a database)."},
        {Damage::Halved, "mitad", "Error al leer o escribir la base de datos (database disk image is malformed)."},
        {Damage::Emptied, "vacia", "Error al leer o escribir la base de datos (database disk image is malformed)."},
    };
    for (const auto& one : cases) {
        addDatabase(one.database);
        const QString path = embedded::databasePath(one.database);
        damage(path, one.how);
        const std::optional<QByteArray> before = bytesOf(path);
        boxes.expect(one.message);
        EXPECT_FALSE(starts({launchString().replace(kDatabase, one.database)})) << one.database;
        boxes.verify();
        EXPECT_EQ(bytesOf(path), before) << one.database;
    }
}

TEST_F(Startup, AStoreWithoutItsKeySaysSoAndIsLeftAsItWas) {
    const QString path = home() + '/' + ArchivoIni::kSuiteStore;
    const std::optional<QByteArray> whole = bytesOf(path);
    for (const Damage how : {Damage::Missing, Damage::Garbage, Damage::Halved}) {
        QFile restored(path);
        ASSERT_TRUE(whole && restored.open(QIODevice::WriteOnly) && restored.write(*whole) == whole->size());
        restored.close();
        damage(path, how);
        const std::optional<QByteArray> before = bytesOf(path);
        registerNothing();
        boxes.expect("falta o está dañada la clave de cifrado de HB417qt.INI");
        cancelDialog();
        EXPECT_FALSE(starts({launchString()}));
        boxes.verify();
        EXPECT_EQ(bytesOf(path), before);
    }
}

TEST_F(Startup, PasswordsOfAnotherKeyAreAKeyThatDoesNotMatchNeverAWrongPassword) {
    registerNothing();
    QString otherKey;
    {
        const TemporaryHome otherWorkstation;
        Utilidades::Cifrar("x");
        otherKey = Utilidades::exportedKey();
    }
    Utilidades::importKey(otherKey, true);

    constexpr const char* kOtherKey = "la clave de cifrado de HB417qt.INI no es la de esta base de datos";
    boxes.expect(kOtherKey);
    connectInDialog(kUser, kUserPassword);
    boxes.expect(kOtherKey);
    cancelDialog();
    EXPECT_FALSE(starts({launchString()}));
}
