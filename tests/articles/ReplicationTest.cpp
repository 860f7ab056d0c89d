#include "Destinations.h"
#include "articles/replication/GroupConnection.h"
#include "articles/replication/ModGruposEmp.h"
#include "articles/replication/ReplicatedTables.h"
#include "articles/replication/TableKeys.h"
#include "platform/data/embedded/Embedded.h"
#include "support/PlantTest.h"

#include <QFileInfo>

namespace {

class Replication : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec(
            "INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion, Costo, Pesable, fhalta) VALUES ('A1', ?, 12.5, 1, ?)",
            "D'ORO", QDateTime({2025, 3, 7}, {10, 30}));
    }

    void addDatabaseWithoutArticles(const QString& name) {
        addDatabase(name);
        runOn(name, "DELETE FROM X_KR_ARTICULOS");
    }

    void addPoint(const QString& code, const QString& database) {
        addDatabaseWithoutArticles(database);
        addPointOfSale(*this, code, database);
    }

    void addGroup(const QString& mask) {
        addDatabaseWithoutArticles("grupo");
        setSetting("GRP_Deshabilitado", "0");
        setSetting("GRP_Tablas", "", "X_KR_ARTICULOS|");
        setSetting("GRP_Server", "embedded:1433");
        setSetting("GRP_Base", "grupo");
        setSetting("GRP_Tipos", mask);
    }

    static void replicate(Change change = Change::Stored) {
        ActualizaGEmpresas("@admin_X_KR_ARTICULOS", change, {"A1"});
    }

    static QString articlesOf(const QString& database, const QString& columns = "IdArticulo") {
        return runOn(database, "SELECT " + columns + " FROM X_KR_ARTICULOS ORDER BY IdArticulo").join(';');
    }
};

TEST_F(Replication, InsertsUpdatesAndDeletesOneRow) {
    addPoint("1", "local");
    runOn("local", "INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion) VALUES ('B', 'PROPIO')");
    const QString columns = "Descripcion, DescripAbrev, Costo, Pesable, fhalta";
    const QString own = ";PROPIO|NULL|NULL|0|NULL";

    exec("UPDATE X_KR_ARTICULOS SET DescripAbrev = 'null'");
    replicate();
    EXPECT_EQ(articlesOf("local", columns), "DORO|NULL|12,5|1|07/03/2025 10:30:00" + own);
    EXPECT_EQ(lines("SELECT CONECTADO FROM X_KS_TPV"), QStringList{"1"});

    exec("UPDATE X_KR_ARTICULOS SET Descripcion = 'doro', DescripAbrev = ?, Costo = 0.1234", "x', Costo = 9 --");
    replicate();
    EXPECT_EQ(articlesOf("local", columns), "DORO|x, Costo = 9 --|0,1234|1|07/03/2025 10:30:00" + own);

    runOn("local", sql::format("UPDATE X_KR_ARTICULOS SET Imagen = ? WHERE IdArticulo = 'A1'", QByteArray("foto")));
    exec("UPDATE X_KR_ARTICULOS SET DescripAbrev = NULL, Costo = NULL, Pesable = NULL, fhalta = NULL");
    replicate();
    EXPECT_EQ(articlesOf("local", columns), "DORO||0|0|NULL" + own);
    EXPECT_EQ(runOn("local", "SELECT IdArticulo FROM X_KR_ARTICULOS WHERE Imagen IS NOT NULL"), QStringList{"A1"});

    replicate(Change::Deleted);
    EXPECT_EQ(articlesOf("local"), "B");
}

TEST_F(Replication, ConditionSelectsSeveralRowsButNeverTheWholeTable) {
    addPoint("1", "local");
    exec("INSERT INTO X_KR_ARTICULOS (IdArticulo) VALUES ('A2'), ('B1')");
    ActualizaGEmpresas("X_KR_ARTICULOS", Change::Stored, {"ausente"});
    ActualizaGEmpresas("X_KR_ARTICULOS", Change::Stored, {}, " where IdArticulo LIKE 'A%'");
    EXPECT_EQ(articlesOf("local"), "A1;A2");

    boxes.expect("No se indicó qué registro", Answer::Ignore);
    ActualizaGEmpresas("X_KR_ARTICULOS", Change::Deleted, {Value()});
    ActualizaGEmpresas("X_KR_ARTICULOS", Change::Deleted, {"A2"}, "1 = 1 OR Costo > 0");
    EXPECT_EQ(articlesOf("local"), "A1");
}

TEST_F(Replication, PointsThatDeclineOrCannotBeReachedDoNotStopTheOthers) {
    for (const char* code : {"1", "2", "3", "4"})
        addPointOfSale(*this, code, QString("falta") + code);
    exec(
        "UPDATE X_KS_TPV SET BAJA = 1 WHERE Dbname = 'falta1'; UPDATE X_KS_TPV SET INTERNET = 1 WHERE Dbname = 'falta2';"
        "UPDATE X_KS_TPV SET OL_ExceptoArticulos = 1 WHERE Dbname = 'falta3'");
    addPoint("5", "local");
    exec("UPDATE X_KS_TPV SET OL_ExceptoArticulos = NULL, OL_ExceptoPrecios = 1, Server = 'central/embedded:1433' "
         "WHERE Dbname = 'local'");

    boxes.expect("No se pudo conectar al Punto de ventas Local falta4");
    replicate();
    EXPECT_EQ(articlesOf("local"), "A1");
    EXPECT_FALSE(QFileInfo::exists(embedded::databasePath("falta4")));

    // A table of no family tries no point at all.
    ActualizaGEmpresas("X_KS_TipoArticulo", Change::Stored, {"1"});
}

TEST_F(Replication, RefusedStatementsAreShownAndOnlyUpdatesLogged) {
    addPoint("1", "local");
    addGroup("111");
    const QString refuse = "ALTER TABLE X_KR_ARTICULOS WITH NOCHECK ADD CONSTRAINT nunca CHECK (1 = 0)";
    runOn("local", refuse);
    boxes.expect("Error en base de datos ");
    replicate();
    EXPECT_EQ(rows("AUX_ERR"), 0);
    EXPECT_EQ(articlesOf("grupo"), "A1");

    exec("DELETE FROM X_KS_TPV; UPDATE X_KR_ARTICULOS SET Descripcion = 'DORO'");
    runOn("grupo", refuse);
    replicate();
    exec("UPDATE X_KR_ARTICULOS SET Costo = 3");
    boxes.expect("No se pudo actualizar la base de datos grupo Server: embedded");
    replicate();
    EXPECT_EQ(lines("SELECT Sql FROM AUX_ERR"),
              QStringList{"UPDATE X_KR_ARTICULOS SET [Costo] = 3 WHERE IDARTICULO = 'A1'"});
}

TEST_F(Replication, AbortLeavesTheRestUnservedAndIgnoreGoesOn) {
    addPoint("1", "local");
    addGroup("111");
    runOn("local", "ALTER TABLE X_KR_ARTICULOS ADD [a]] FROM X_KS_TPV; DELETE FROM X_KS_TPV --] int");
    for (const auto& [answer, reached] : {std::pair{Answer::Abort, ""}, {Answer::Ignore, "A1"}}) {
        boxes.expect("a] FROM X_KS_TPV", answer);
        replicate();
        EXPECT_EQ(articlesOf("grupo"), reached);
    }
    EXPECT_EQ(rows("X_KS_TPV"), 1);
}

TEST_F(Replication, GroupTakesOnlyWhatItsMaskAllows) {
    addGroup("011");
    replicate();
    EXPECT_EQ(articlesOf("grupo"), "");

    setSetting("GRP_Tipos", "1");
    replicate();
    exec("UPDATE X_KR_ARTICULOS SET Costo = 3");
    replicate();
    replicate(Change::Deleted);
    EXPECT_EQ(articlesOf("grupo", "Costo"), "12,5");

    setSetting("GRP_Base", "falta");
    boxes.expect("Error de Conexion");
    boxes.expect("Ha ocurrido el Siguiente Error");
    replicate();
    EXPECT_FALSE(QFileInfo::exists(embedded::databasePath("falta")));
}

TEST_F(Replication, GroupSettingsChooseTheTables) {
    EXPECT_FALSE(GrupoReplicaTabla("ma_contactos_cuentas"));
    setSetting("GRP_Deshabilitado", "0");
    EXPECT_TRUE(GrupoReplicaTabla("ma_contactos_cuentas"));
    EXPECT_FALSE(GrupoReplicaTabla("X_KQ_CPTEINSUMOS"));

    setSetting("GRP_Tablas", "", "X_KR_ARTICULOS|MA_CUENTAS|X_KR_PRECIOS");
    const std::pair<QString, bool> tables[] = {{"@ADMIN_x_kr_articulos", true}, {"X_KR_PRECIOS", false},
                                               {"X_KQ_CPTEINSUMOS", true},      {"MA_CUENTAS", true},
                                               {"MA_CUENTASADIC", false},       {"CUENTAS", false}};
    for (const auto& [table, taken] : tables)
        EXPECT_EQ(GrupoReplicaTabla(table), taken) << table.toStdString();

    setSetting("GRP_CHECKS", "110");
    EXPECT_FALSE(GrupoReplicaTabla("MA_CUENTAS"));
    gState().ParametroAdicional = "1";
    EXPECT_TRUE(GrupoReplicaTabla("MA_CUENTAS"));
}

TEST_F(Replication, ColumnLists) {
    exec("CREATE TABLE T (Id int, [Nro asiento] int, Importe money)");
    const ColumnList columns = VerificaCampos("T", gBase(), {"ID"});
    EXPECT_EQ(columns.names(ColumnList::Brackets::No), "Nro asiento,Importe");
    EXPECT_EQ(columns.names(ColumnList::Brackets::Yes), "[Nro asiento],[Importe]");
    EXPECT_EQ(columns.types(), "3,6");
    EXPECT_TRUE(VerificaCampos("Ausente", gBase(), {}).fields.empty());
}

TEST(TableKeys, ComeFromTheNameOrItsPrefix) {
    const std::pair<QString, QString> cases[] = {{"x_kr_precios", "IDLISTA,TipoLista,IDARTICULO"},
                                                 {"@ADMIN_X_KS_BANCOS", "IDBANCO"},
                                                 {"X_KS_Tecnicos", "IDTecnico"},
                                                 {"X_KS_Cajas", "IDCajas"},
                                                 {"P_TA_Areas", "IDAreas"},
                                                 {"MA_ARTICULOS", "IDARTICULO,DESCRIPCION"},
                                                 {"TA_USUARIOS ", "CODIGO"},
                                                 {"MA_PROVEEDORES", "Codigo,Razon_Social"},
                                                 {"MA_CUENTASADIC", "CODIGO"},
                                                 {"MV_OTRA", ""},
                                                 {"X_KS_STATUS", ""}};
    for (const auto& [table, keys] : cases)
        EXPECT_EQ(ClavesTabla(table).join(','), keys) << table.toStdString();
}

} // namespace
