#include "FakeServer.h"
#include "platform/data/UpdatableRecordset.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Files.h"
#include "support/DatabaseTest.h"

#include <QRegularExpression>

using testing::ElementsAre;

namespace {

class Queries : public DatabaseTest {
protected:
    Queries() {
        exec("CREATE TABLE T (Codigo nvarchar(6), Nombre nvarchar(10), Kg decimal(18, 4), Fecha datetime)");
        exec("INSERT INTO T VALUES ('   7', ?, 12.5, ?), ('12AB', NULL, 3, NULL)", "D'Agua", QDate(2025, 3, 5));
        openAs(kUser);
    }

    void openAs(const QString& user) {
        UsuarioLogeado() = user;
        base.useSuiteLogin(kServer, kDatabase);
        ASSERT_TRUE(base.OpenServerADODB());
    }

    Boxes boxes;
    ProgramWideState state;
    DB_Dll& base = gBase();
};

TEST_F(Queries, OnlyAnAdministratorsRowMakesAnAdministrator) {
    for (const auto& [user, expected] : {std::pair{kAdmin, true}, {"x' OR ''='", false}, {kUser, false}}) {
        openAs(user);
        EXPECT_EQ(base.gEsAdmin, expected) << user;
    }
}

TEST_F(Queries, SearchByTheKindOfTheValue) {
    EXPECT_TRUE(base.ExisteEnTabla("T", "7 "));
    EXPECT_FALSE(base.ExisteEnTablaST("T", "7"));
    EXPECT_TRUE(base.ExisteEnTabla("T", 12.5_kg, "Kg"));
    EXPECT_TRUE(base.ExisteEnTabla("T", QDate(2025, 3, 5), "Fecha"));
    EXPECT_FALSE(base.ExisteEnTabla("T", "' OR ''='"));
    EXPECT_EQ(base.findRow("T", "D'Agua", "Nombre")["Kg"].toCurrency(), 12.5_kg);

    for (const char* condition : {"Kg = 3", " where Kg = 3", "Kg IN (SELECT Kg FROM T WHERE Kg = 3)"})
        EXPECT_TRUE(base.ExisteEnTabla("T", "none", "Codigo", {.Condicion = condition})) << condition;

    EXPECT_EQ(base.DatosTabla("T", "7", "Nombre"), "D'Agua");
    EXPECT_EQ(base.DatosTabla("T", "7", "Nombre", "Codigo", {.UsaTrim = false}), "");
    EXPECT_EQ(base.DatosTabla("T", "7", "Nombre", "Codigo", {.Condicion = "Kg = 3"}), "");
    EXPECT_EQ(base.DatosTabla("T", "12ab", "Nombre"), "");
}

TEST_F(Queries, MaximaAndMinima) {
    EXPECT_EQ(base.BuscaMaximo("T", "Kg", " "), 12.5);
    EXPECT_EQ(base.BuscaMaximo("T", "Kg", "Kg < 0"), 0);
    EXPECT_EQ(base.BuscaMinimo("T", "Kg"), 3);
    EXPECT_EQ(base.BuscaUltimoCodigo("T", "Codigo"), 12);
    EXPECT_EQ(base.maximum("T", "Fecha").toDate(), QDate(2025, 3, 5));
    EXPECT_THROW(base.BuscaMaximo("Ninguna", "Kg"), DatabaseError);

    exec("DELETE X_KR_ARTICULOS INSERT INTO X_KR_ARTICULOS (IdArticulo) VALUES ('   41'), ('00900')");
    EXPECT_EQ(base.BuscaMaximo("x_kr_articulos", "IdArticulo", "1 = 1 OR 2 = 2"), 41);
    EXPECT_EQ(base.BuscaUltimoCodigo("X_KR_ARTICULOS", "IdArticulo"), 900);
}

TEST_F(Queries, AFailedReadIsNeverAnEmptyOne) {
    boxes.expect("AbrirRecordset Aviso al operador!!! - 5 ", Answer::Ignore);
    EXPECT_THROW(base.AbrirRecordset("SELECT * FROM Ninguna").Eof(), Error);
    EXPECT_THAT(os::readLines(home() + "/TPERR.LOG"), ElementsAre(HasText("Respondió : Ignorar")));

    boxes.expect("Aviso al Operador", Answer::Retry);
    boxes.expect("Aviso al Operador", Answer::Abort);
    EXPECT_FALSE(base.findRow("Ninguna", 1).isOpen());
    EXPECT_THROW(base.ExisteEnTabla("Ninguna", 1, "Codigo", {.throws = true}), DatabaseError);

    boxes.expect("Ninguno");
    EXPECT_EQ(base.DatosTabla("T", "7", "Ninguno"), "");
    EXPECT_EQ(base.DatosTabla("T", "7", "Ninguno", "Codigo", {.IgnoraError = true}), "");
}

TEST_F(Queries, AFailedWriteIsNeverASuccess) {
    EXPECT_EQ(base.EjecutaConsultaSQL("UPDATE T SET Kg = 1").RecordsAffected, 2);
    EXPECT_EQ(base.EjecutaConsultaSQL("UPDATE T SET Codigo = 'demasiado'").nativeError(), native::kTooLong);
    EXPECT_EQ(base.gCnn.Errors().at(0).NativeError, native::kTooLong);

    const auto save = [this] {
        Transaction transaction = base.transaction();
        base.execute("DELETE T");
        base.execute("INSERT INTO T (Codigo) VALUES ('demasiado')");
        transaction.commit();
    };
    EXPECT_THROW(save(), DatabaseError);
    EXPECT_EQ(base.query("SELECT * FROM T").RecordCount(), 2);
}

TEST_F(Queries, EditedRowsGoThroughTheSameRewrites) {
    exec("DELETE X_KS_CAJAS");
    UpdatableRecordset desks = base.edit("@Admin_X_KS_CAJAS", UpdatableRecordset::kNoRows);
    desks.AddNew();
    desks.set("IdCajas", "   9");
    desks.Update();
    EXPECT_EQ(base.edit("X_KS_CAJAS", "1 = 1").RecordCount(), 1);
}

TEST_F(Queries, AMissingColumnIsAddedOnce) {
    const NewColumn zone{"varchar(10)", false, "'N'"};
    EXPECT_TRUE(base.ExisteTablaDB(" vt_clientes "));
    EXPECT_TRUE(base.VerCampoDB("Ninguna", "Zona", true, zone));
    base.VerCampoDB("T", "Zona", false, zone);
    EXPECT_FALSE(base.ExisteCampoDB("T", "Zona"));
    base.VerCampoDB("T", "Zona", true, zone);
    base.VerCampoDB("T", "zona ", true, zone);
    EXPECT_TRUE(base.gCnn.Errors().empty());
    EXPECT_THAT(lines("SELECT Zona FROM T"), ElementsAre("N", "N"));
}

TEST_F(Queries, EveryReportIsOneLineOfItsLog) {
    boxes.expect("Disco - Cfg Aviso al operador!!! - 2 ", Answer::Cancel);
    EXPECT_EQ(ReportaError({-5, " Sin\r\nespacio ", "Disco"}, "Cfg", Buttons::RetryCancel), Answer::Cancel);
    boxes.expect("Ha ocurrido el Siguiente Error (6) x", Answer::Ok);
    ReportaError({6, "x"}, {}, Buttons::Ok);
    EXPECT_EQ(ReportaError({0, "ninguno"}), Answer::None);

    QStringList log = os::readLines(qEnvironmentVariable("TEMP") + "/TPERR.LOG");
    log.replaceInStrings(QRegularExpression(R"(^[01]\d-\d\d-\d{4} \d\d:\d\d:\d\d)"), "*");
    EXPECT_THAT(
        log, ElementsAre("* Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (-5) Sin espacio Respondió : Cancelar",
                         "* Rutina:  Mensaje Ha ocurrido el Siguiente Error (6) x Respondió : "));

    base.ArchivoErrores = home() + "/ninguna/errores.log";
    boxes.expect("(6) x", Answer::Retry);
    EXPECT_EQ(base.TratamientoErrores({6, "x"}), Answer::Retry);
}

} // namespace
