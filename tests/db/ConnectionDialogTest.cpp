#include "FakeServer.h"
#include "db/RegisteredConnections.h"
#include "db/Registration.h"
#include "db/frmAcceso.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/os/Shortcut.h"
#include "support/DatabaseTest.h"
#include "support/Operator.h"

#include <QListWidget>

using testing::ElementsAre;

namespace {

class ConnectionDialog : public DatabaseTest {
protected:
    QString file() const { return home() + "/BASES.TXT"; }

    static std::optional<ConnectionChoice> ask(std::function<void()> script, const QString& database = kDatabase) {
        ui::whenShown("frmAcceso", std::move(script));
        return askConnection(kServer, database);
    }

    static QString shownConnection() {
        return ui::text("TxtServidor") + '|' + ui::text("TxtDbName") + '|' + ui::text("TxtPuerto");
    }

    Boxes boxes;
    ProgramWideState state;
};

TEST_F(ConnectionDialog, EnterWalksTheBoxesAndTheFirstConnectionRegistersItself) {
    const QString assistant = home() + "/AsistenteDSN";
    os::replaceTextFile(assistant, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
    QFile::setPermissions(assistant, QFile::ReadOwner | QFile::ExeOwner);

    const auto choice = ask(
        [] {
            EXPECT_EQ(ui::find<QLineEdit>("TxtUserId").selectedText(), "Ingrese el usuario");
            for (const char* typed : {"ana ", "secreta", kDatabase}) {
                ui::type(typed);
                ui::press(Qt::Key_Return);
            }
            ui::press(Qt::Key_Backspace);
            EXPECT_EQ(ui::text("TxtServidor"), "ingrese el nombre del servidor e instancia");
            ui::type(kServer);
            ui::press(Qt::Key_Return);
            EXPECT_EQ(ui::focused(), "bcAceptar");
            ui::press(Qt::Key_Return);
        },
        "");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->server + '|' + choice->database, "embedded|prueba");
    EXPECT_EQ(UsuarioLogeado() + PasswordUsuario(), "ana secreta");
    EXPECT_FALSE(gBase().gCnn.isOpen());

    const QStringList items = os::readTextFile(file()).split(',');
    EXPECT_THAT(items, ElementsAre("PRUEBA / EMBEDDED", "prueba", "prueba", testing::_, "embedded\r\n"));
    EXPECT_EQ(Utilidades::Descifrar(items.value(3)), "prueba");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(assistant + ".out"); }, 30'000));
    EXPECT_EQ(os::readTextFile(assistant + ".out"), "Server=embedded;DB=prueba;|");
}

TEST_F(ConnectionDialog, RegistersNeitherTwiceNorWhatDoesNotOpen) {
    gBase().useSuiteLogin(kServer, kDatabase);
    ASSERT_TRUE(gBase().OpenServerADODB());
    EXPECT_FALSE(ask([&] {
        ui::click("CmdRegistrar");
        boxes.expect("La conexion que intenta registrar ya existe ");
        ui::click("CmdRegistrar");

        ui::fill("TxtUserId", "ana");
        ui::fill("TxtDbName", "ninguna");
        boxes.expect("el usuario ana existe", Answer::No);
        boxes.expect("NO SE PUDO CONECTAR AL SERVIDOR embedded ");
        ui::click("CmdRegistrar");
        ui::press(Qt::Key_Escape);
    }));
    EXPECT_EQ(registeredConnections().size(), 1);
    EXPECT_EQ(gBase().gDBName, kDatabase);
    EXPECT_TRUE(gBase().ExisteEnTabla("TA_USUARIOS", kAdmin, "Nombre"));
}

TEST_F(ConnectionDialog, RegisteringWithAKeyThatCannotBeReadWritesNothing) {
    const QString store = home() + "/HB417qt.INI";
    os::replaceFile(store, "[Otra]\r\nx=1\r\n");
    EXPECT_FALSE(ask([&] {
        boxes.expect("falta o está dañada la clave de cifrado de HB417qt.INI");
        ui::click("CmdRegistrar");
        ui::press(Qt::Key_Escape);
    }));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(os::readFile(store), "[Otra]\r\nx=1\r\n");
}

TEST_F(ConnectionDialog, AListEntryFillsTheBoxes) {
    os::replaceTextFile(file(), "VENTAS / SRV,Ventas,Ventas,x,srv:1500\r\n ,a,a,x,a\r\nOTRA / B,otra,otra,x,b\r\n");
    UsuarioLogeado() = "ana";
    ask([] {
        EXPECT_EQ(shownConnection(), "embedded|prueba|1500");
        ui::control("lstBases").setFocus();
        ui::press(Qt::Key_Tab);
        EXPECT_EQ(ui::text("TxtUserId"), "ana");
        ui::control("lstBases").setFocus();
        ui::press(Qt::Key_Up);
        EXPECT_EQ(shownConnection(), "SRV|Ventas|1500");
        ui::press(Qt::Key_Down);
        EXPECT_EQ(shownConnection(), "b|otra|1500");
        EXPECT_EQ(ui::text("TxtUserId"), "");
        ui::click("bcCancelar");
    });
    EXPECT_EQ(UsuarioLogeado(), "ana");
}

TEST_F(ConnectionDialog, TheFileSurvivesCommasAndAnUnfinishedLine) {
    os::replaceTextFile(file(), "AÑO / A,año,año,x,a");
    RegistrarBaseEnArchivo("srv,1433", " Ventas ");
    RegistrarBaseEnArchivo("srv:1500", "otra");
    EXPECT_THROW(RegistrarBaseEnArchivo("a,\"b", "otra"), Error);

    EXPECT_THAT(os::readTextFile(file()), HasText(",a\r\"VENTAS / SRV,1433\",Ventas,Ventas,"));
    QStringList read;
    for (const RegisteredConnection& connection : registeredConnections())
        read << connection.name + '|' + connection.database + '|' + connection.server;
    EXPECT_THAT(read, ElementsAre("AÑO / A|año|a", "VENTAS / SRV,1433|Ventas|srv,1433", "OTRA / SRV|otra|srv:1500"));
}

TEST_F(ConnectionDialog, TheShortcutIsOneQuotedArgumentAndIsNeverReplaced) {
    const auto restore = qScopeGuard([before = qgetenv("XDG_CONFIG_HOME")] { qputenv("XDG_CONFIG_HOME", before); });
    qputenv("XDG_CONFIG_HOME", home().toLocal8Bit());
    const QString desktop = home() + "/escritorio";
    os::replaceTextFile(home() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
    os::replaceTextFile(desktop, "no es una carpeta");
    PasswordUsuario() = "secreta";
    ask([&] {
        boxes.expect("Se ha producido un error: ");
        ui::click("CmdLineaComando");
        QFile::remove(desktop);
        ui::fill("TxtServidor", "srv\\a");
        ui::fill("TxtUserId", "\"$x%");
        boxes.expect("Acceso directo creado correctamente");
        ui::click("CmdLineaComando");
        ui::fill("TxtServidor", "otro");
        boxes.expect("El acceso directo ya existe.");
        ui::click("CmdLineaComando");
        ui::press(Qt::Key_Escape);
    });
    EXPECT_THAT(os::readTextFile(os::shortcutPath(QApplication::applicationName())),
                HasText(R"(" " ; @server=srv\\\\a; @dbname=prueba; @usuario=\\"\\$x%%; @Password=; )"
                        "@ParametroAdicional=; kemo@ ; @UsuarioLogeado = ; @Caja=;\"\n"));
}

TEST_F(ConnectionDialog, ACommandIsWaitedFor) {
    EXPECT_FALSE(EjecutarCmdRegDB("touch \"" + home() + "/a b\""));
    EXPECT_TRUE(QFile::exists(home() + "/a b"));
    EXPECT_EQ(EjecutarCmdRegDB(home() + "/ninguno"), "Error al ejecutar el comando");
}

} // namespace
