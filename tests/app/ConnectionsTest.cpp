#include "app/Connections.h"
#include "app/Siblings.h"
#include "db/ConnectionLogin.h"
#include "platform/os/ArchivoIni.h"
#include "platform/os/Files.h"
#include "support/PlantTest.h"

#include <QFile>
#include <QTest>

using testing::ElementsAre;

namespace {

class Statistics : public PlantTest {
protected:
    Statistics() { addDatabase("estadisticas"); }
};

class Siblings : public PlantTest {
protected:
    /// Starts a sibling that writes down its arguments, and gives them.
    QStringList argumentsOf(const QString& entry, const QString& parameter) {
        const QString program = home() + "/xr sigica";
        const QString record = program + ".args";
        QFile::remove(record);
        os::replaceFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        EXPECT_TRUE(MenuExes(entry, parameter));
        return QTest::qWaitFor([&] { return QFile::exists(record); }, 30'000) ? os::readLines(record) : QStringList();
    }
};

} // namespace

TEST_F(Statistics, GiveTheCommandTimeOut) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"120", 120, "120"}, {"mucho", 90, "0"}, {"40000", 90, "40000"}};
    for (const auto& [stored, timeout, storedAfterwards] : cases) {
        GrabaCfgTP("TimeOut", stored);
        logInAsClerk();
        EXPECT_EQ(gBase().gCnn.CommandTimeout(), timeout) << stored;
        EXPECT_EQ(CfgTP("TimeOut"), storedAfterwards);
    }
}

TEST_F(Statistics, TheSecondRemoteServerStandsInForTheFirst) {
    addDatabase("central");
    GrabaCfgTP("grServer", kServer);
    GrabaCfgTP("grdbname", "inexistente");
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, "BaseRemota", "Servidor1", kServer);

    ASSERT_TRUE(ConexionBaseRemota());
    EXPECT_EQ(gBaseRemota().gDBName, "central");
    EXPECT_EQ(gBaseRemota().gCnn.CommandTimeout(), 360);
    EXPECT_EQ(gBaseRemota().gUserPassWord, "PLOVERINATUS");
    EXPECT_EQ(CfgTP("gruser1"), "central");
    EXPECT_EQ(CfgTP("grpass1"), " ");
}

using PointsOfSale = PlantTest;

TEST_F(PointsOfSale, RecordWhetherTheyWereReached) {
    exec("INSERT INTO X_KS_TPV (CODIGO, CONECTADO) VALUES ('   7', 1)");
    RemoteDatabase shop{.server = "embedded:1433", .database = "local", .pointOfSale = "7", .port = " 3306"};
    EXPECT_FALSE(ConexionBaseRemota(shop));
    EXPECT_EQ(rows("X_KS_TPV WHERE CONECTADO = 1 AND ULTIMA_DETECCION IS NULL"), 1);

    shop.port.clear();
    EXPECT_FALSE(ConexionBaseRemota(shop));
    EXPECT_EQ(rows("X_KS_TPV WHERE CONECTADO = 0 AND ULTIMA_DETECCION IS NOT NULL"), 1);

    addDatabase("local");
    EXPECT_TRUE(ConexionBaseRemota(shop));
    EXPECT_EQ(rows("X_KS_TPV WHERE CONECTADO = 1 AND ULTIMA_DETECCION IS NOT NULL"), 1);
}

TEST_F(Siblings, GetTheLaunchStringAsTheirOneArgument) {
    PasswordUsuario() = "a b$(id)\"%1";
    EXPECT_THAT(argumentsOf("shell:XR SIGICA", "Generar LISTADO MATANZA"),
                ElementsAre(" ; @server=embedded; @dbname=prueba; @usuario=admin; @Password=a b$(id)\"%1; "
                            "@ParametroAdicional=LISTADO MATANZA; kemo@ ; @UsuarioLogeado = admin; @Caja=1;"));

    gBase().gConnString = oracleConnectionString("prueba", "ana", "x");
    EXPECT_THAT(argumentsOf("SHELL:" + home() + "\\XR SIGICA", "SOLICITUD"),
                ElementsAre(testing::AllOf(HasText("@server=#embedded;"), HasText("=SOLICITUD;"))));
}

TEST_F(Siblings, AMissingOneIsReportedWithoutThePassword) {
    boxes.expect("MenuExes", Answer::Retry);
    boxes.expect("MenuExes", Answer::Ignore);
    boxes.expect("Opcion no Implementada!");
    EXPECT_FALSE(MenuExes("SHELL:sh"));
    EXPECT_THAT(boxes.shown().front().text, testing::Not(HasText(kAdminPassword)));
}
