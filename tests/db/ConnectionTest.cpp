#include "FakeServer.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "db/ConnectionLogin.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/forms/Events.h"
#include "platform/os/Files.h"
#include "platform/os/ReservedFiles.h"
#include "support/Operator.h"

#include <unistd.h>

using testing::ElementsAre;

namespace {

using Opening = OnFakeServer;

TEST_F(Opening, BuildsAStringThatNoValueCanExtend) {
    ASSERT_TRUE(open("oracle01", "ventas"));
    EXPECT_FALSE(gBase().isOracle());
    ASSERT_TRUE(open("x;Provider=OraOLEDB.Oracle.1", "v'"));
    EXPECT_FALSE(gBase().isOracle());
    ASSERT_TRUE(open("#planta", "ventas"));
    EXPECT_TRUE(gBase().isOracle());
    EXPECT_THAT(server.logins,
                ElementsAre("PROVIDER=SQLOLEDB;Server=oracle01;Database =ventas;UId=ventas;Pwd=ventas;",
                            "PROVIDER=SQLOLEDB;Server=\"x;Provider=OraOLEDB.Oracle.1\";Database =\"v'\";"
                            "UId=\"v'\";Pwd=\"v'\";",
                            "Provider=OraOLEDB.Oracle.1;Data Source=ventas;User Id=ventas;Password=ventas;"));
}

TEST_F(Opening, UsesTheEncipheredPasswordOfThatServerAndDatabase) {
    storeConnectionPassword("PLANTA:1500", "Ventas", "secreta");
    ASSERT_TRUE(open("planta", "ventas") && open("otro", "ventas"));
    EXPECT_THAT(server.logins, ElementsAre(HasText("Pwd=secreta;"), HasText("Pwd=ventas;")));
    EXPECT_FALSE(os::readTextFile(home.path() + "/HB417qt.INI").contains("secreta"));
}

TEST_F(Opening, OffersTheDialogAfterAFailure) {
    server.refusals = 3;
    EXPECT_FALSE(gBase().OpenServerADODB({.MuestraError = false}));
    boxes.expect("Codigo Nativo: 17", Answer::No);
    EXPECT_FALSE(open());
    EXPECT_FALSE(gBase().gOpenFlag);

    os::replaceTextFile(home.path() + "/BASES.TXT", "");
    boxes.expect("planta\\KEMOTAL", Answer::Yes);
    ui::whenShown("frmAcceso", [] {
        ui::fill("TxtDbName", "central");
        ui::choose("CboPlataformaDB", "ORACLE");
        ui::click("bcAceptar");
    });
    EXPECT_TRUE(open());
    EXPECT_EQ(gBase().gServidor, "#planta");
    EXPECT_THAT(server.logins.last(), HasText("Data Source=central;User Id=central;Password=central;"));

    ui::whenShown("frmAcceso", [] { ui::press(Qt::Key_Escape); });
    EXPECT_FALSE(gBase().OpenServerADODB({.PideParametrosSQL = true}));
    EXPECT_FALSE(gBase().gOpenFlag);
    EXPECT_EQ(server.logins.size(), 4);
}

TEST_F(Opening, ALocalFileIsAskedForItsPasswordButNotForEver) {
    const FileDialogSeam chooser([](const QString&, const QString&) { return "base.mdb"; });
    server.refusal.SQLState = "3031";
    server.refusals = 2;
    boxes.expectPrompt("ingrese el password:", "a;b");
    boxes.expectPrompt("ingrese el password:", std::nullopt);
    gBase().OpenLocalADODB();
    EXPECT_FALSE(gBase().gCnn.isOpen());
    EXPECT_THAT(server.logins.last(),
                HasText("Data Source =base.mdb;User Id=;Password=; Jet OLEDB:Database Password=\"a;b\";"));

    server.refusals = 9;
    gBase().gIgnoraPassWord = true;
    boxes.expect("-2147467259  No se encuentra");
    gBase().OpenLocalADODB();
    EXPECT_EQ(server.refusals, 7);
}

TEST_F(Opening, TheEmbeddedDatabasesFileIsNoLocalFileByAnyName) {
    const QString database = home.path() + "/planta.db";
    os::replaceFile(database, "datos");
    const os::ReservedFile reserved(database, {});
    const QString chosen = home.path() + "/base.mdb";
    ASSERT_EQ(link(QFile::encodeName(database).constData(), QFile::encodeName(chosen).constData()), 0);
    const FileDialogSeam chooser([&](const QString&, const QString&) { return chosen; });
    const qsizetype logins = server.logins.size();
    boxes.expect("No se puede usar el archivo " + chosen + ": es de la base de datos abierta.");
    gBase().OpenLocalADODB();
    EXPECT_EQ(server.logins.size(), logins);
    EXPECT_FALSE(gBase().gCnn.isOpen());
}

class LostLink : public OnFakeServer {
protected:
    LostLink() {
        open();
        server.cuts = 1;
    }
};

TEST_F(LostLink, AStatementRunsAgainUntilItsAttemptsAreUsedUp) {
    server.cuts = 2;
    EXPECT_TRUE(gBase().EjecutaConsultaSQL("SELECT a FROM transportista WHERE a = 'TRANS'"));
    EXPECT_EQ(server.statements.size(), 1);
    EXPECT_EQ(gBase().gCnn.CommandTimeout(), 90);

    server.cuts = 3;
    EXPECT_EQ(gBase().EjecutaConsultaSQL("SELECT a FROM T").nativeError(), native::kLinkLost);
    EXPECT_EQ(gBase().gCnn.Errors().size(), 1);
}

TEST_F(LostLink, AWriteThatTheServerMayHaveCommittedIsNotSentAgain) {
    server.cuts = 0;
    const std::function<void()> writes[] = {[] { gBase().execute("INSERT INTO X_KQ_CPTEACCIONES VALUES (1)"); },
                                            [] { gBase().execute("SELECT 1 INTO copia FROM T"); },
                                            [] { gBase().query("UPDATE T SET a = 1; SELECT a FROM T"); }};
    for (const auto& write : writes) {
        server.statements.clear();
        server.cutsAfterRunning = 1;
        EXPECT_THROW(write(), DatabaseError);
        EXPECT_EQ(server.statements.size(), 1);
        EXPECT_TRUE(gBase().gCnn.isOpen());
    }

    // A read is sent again on the new link, and so is the next statement.
    server.statements.clear();
    server.cutsAfterRunning = 1;
    EXPECT_TRUE(gBase().EjecutaConsultaSQL("SELECT a FROM T"));
    EXPECT_EQ(gBase().query("SELECT a FROM T").RecordCount(), 1);
    EXPECT_TRUE(gBase().EjecutaConsultaSQL("INSERT INTO T VALUES (2)"));
    EXPECT_EQ(server.statements.size(), 4);
}

TEST_F(LostLink, TheOperatorIsAskedAfterFourRefusalsAndMayEndTheProgram) {
    server.refusals = 3;
    gBase().execute("SELECT a FROM T");

    server.cuts = 1;
    server.refusals = 5;
    boxes.expect("base de datos ventas\r\n Servidor planta", Answer::Yes);
    boxes.expect("AVISO AL OPERADOR", Answer::No);
    EXPECT_THROW(gBase().execute("SELECT a FROM T"), ProgramEnd);
    forms::revokeExit();
    EXPECT_EQ(server.refusals, 0);
    EXPECT_FALSE(boxes.last().dismissible);
}

TEST_F(LostLink, NothingOfAnOpenTransactionIsRepeated) {
    const std::function<void()> uses[] = {[] { gBase().execute("INSERT T"); },
                                          [] { gBase().AbrirRecordset("SELECT a"); }, [] { gBase().query("SELECT a"); },
                                          [] { gBase().ExisteEnTabla("T", 1); },
                                          [] { gBase().DatosTabla("T", 1, "valor", "a", {.IgnoraError = true}); },
                                          // Reads that a step of their own runs, which could otherwise ask or go on.
                                          [] { std::ignore = Cfg("PIVA"); }, [] { std::ignore = FechaServidor(); }};
    for (const auto& use : uses) {
        server.statements.clear();
        const Transaction transaction = gBase().transaction();
        server.cuts = 1;
        EXPECT_THROW(use(), DatabaseError);
        EXPECT_THAT(server.statements, ElementsAre("BEGIN TRANSACTION"));
        EXPECT_TRUE(gBase().gCnn.isOpen());
        EXPECT_FALSE(gBase().gCnn.Errors().empty());
    }
}

TEST_F(LostLink, ABatchWithItsOwnTransactionFailsAndTheNextStatementReconnects) {
    server.cuts = 0;
    gBase().execute("BEGIN TRANSACTION");
    server.cuts = 1;
    EXPECT_FALSE(gBase().EjecutaConsultaSQL("INSERT T COMMIT TRANSACTION"));
    EXPECT_FALSE(gBase().EjecutaConsultaSQL("ROLLBACK TRANSACTION"));
    EXPECT_EQ(server.logins.size(), 1);
    EXPECT_TRUE(gBase().EjecutaConsultaSQL("INSERT AUX_ERR"));
}

TEST_F(LostLink, ARecordsetWaitsForTheOperatorsRetryAndASearchDoesNot) {
    boxes.expect("Se cortó el vínculo", Answer::Retry);
    EXPECT_EQ(gBase().AbrirRecordset("SELECT a").RecordCount(), 1);

    server.cuts = 2;
    EXPECT_TRUE(gBase().ExisteEnTabla("T", 1));
    server.cuts = 3;
    boxes.expect("Aviso al Operador", Answer::Abort);
    EXPECT_FALSE(gBase().ExisteEnTabla("T", 1));
}

TEST_F(LostLink, AnotherObjectReopensAsItselfAndAClosedOneNotAtAll) {
    DB_Dll remote;
    server.serve(remote);
    remote.useSuiteLogin("sucursal", "remota");
    EXPECT_FALSE(remote.EjecutaConsultaSQL("DELETE T"));
    EXPECT_THROW(remote.query("SELECT a"), DatabaseError);
    ASSERT_TRUE(remote.OpenServerADODB({.MuestraError = false}));

    server.refusals = 2;
    boxes.expect("base de datos remota\r\n Servidor sucursal", Answer::Yes);
    EXPECT_TRUE(remote.AbrirRecordset("SELECT a").isOpen());
    EXPECT_THAT(server.logins.last(), HasText("Server=sucursal;Database =remota;UId=remota;Pwd=remota;"));
}

TEST_F(LostLink, AnIgnoredReopeningIsNotOpen) {
    server.refusal.Number = errors::kTimedOut;
    server.refusals = 1;
    boxes.expect("No se encuentra el servidor", Answer::Ignore);
    EXPECT_FALSE(gBase().ReintentaConectar());
    EXPECT_FALSE(gBase().gOpenFlag);
}

} // namespace
