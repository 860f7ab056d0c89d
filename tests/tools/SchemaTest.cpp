#include "support/DatabaseTest.h"

using testing::ElementsAre;

namespace {

using Schema = DatabaseTest;

TEST_F(Schema, EveryTableAndViewCanBeRead) {
    const QStringList tables = connection().tables();
    ASSERT_THAT(tables, testing::Contains("VT_TROPA_STOCK_COMPLETO"));
    for (const QString& table : tables)
        EXPECT_NO_THROW(query("SELECT * FROM ?", sql::name(table))) << table;
}

TEST_F(Schema, TheLotListFindsItsColumnsByPosition) {
    const Recordset lots = query("SELECT * FROM VT_MV_TROPA");
    EXPECT_EQ(lots.Fields().at(2).Name, "IdTropa");
    EXPECT_EQ(lots.Fields().at(16).Name, "IdPlanillaMatanza");
}

TEST_F(Schema, EveryCategoryHasAnArticleOfItsSpeciesType) {
    EXPECT_THAT(lines("SELECT a.idRubro, s.CLAVE, COUNT(*) FROM X_KS_FAMILIAS f "
                      "JOIN X_KR_ARTICULOS a ON a.IdArticulo = f.IdFamilia "
                      "JOIN TA_CONFIGURACION s ON s.VALOR = LTRIM(a.idTipo) AND s.CLAVE LIKE 'TipoMatadero%' "
                      "GROUP BY a.idRubro, s.CLAVE ORDER BY a.idRubro"),
                ElementsAre("B|TIPOMATADERO|9", "O|TIPOMATADEROOVINO|5"));
}

TEST_F(Schema, TheStockViewsGiveOneRowPerHalfWhateverRepeatsOrIsMissing) {
    exec(R"(
        INSERT INTO X_KS_COMPRADORES (codigo, nombre, onca) VALUES ('             12', 'ANA', '77'), ('12', 'ANA', '77')
        INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza, Anio, Vendedor)
        VALUES (41, 9, 2023, 'OTRO'), (41, 3, 2024, 'PRIMERO'), (41, 3, 2022, 'SEGUNDO')
        INSERT INTO X_KQ_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, Nombre)
        VALUES ('FC', '000100000007R', 0, '01/01/2025', 'FACTURA'), ('RM', '000100000007R', 1, '07/03/2025', 'CLIENTE'),
               ('RM', '000100000007R', 2, '08/03/2025', 'COPIA')
        INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, categoria, comprador, fecha, NroRemito, Anio, vendedor)
        VALUES (41, 3, 1, 'D', 'no', '12', '05/03/2025 14:30', '000100000007R', NULL, NULL),
               (41, 3, 1, 'I', 'CO', '   12', '05/03/2025 14:30', NULL, 2021, 'PROPIO'),
               (99, 3, 12, 'D', 'ZZ', '5', '06/03/2025 08:00', '4', NULL, NULL))");

    EXPECT_THAT(
        lines("SELECT Garron, Anio, Vendedor, Nombre, Descripcion, Especie, Fecha FROM VT_TROPA_STOCK ORDER BY id"),
        ElementsAre("1|2024|PRIMERO|ANA|NOVILLO|B|05/03/2025", "1|2021|PROPIO|ANA|CORDERO|O|05/03/2025",
                    "12|2025|NULL|NULL|NULL|NULL|06/03/2025"));
    EXPECT_THAT(lines("SELECT mres, ANIO, ONCA, Nombre, fecha FROM VT_TROPA_STOCK_COMPLETO ORDER BY id"),
                ElementsAre("1D|2024|77|CLIENTE|07/03/2025", "1I|2021|77|NULL|NULL", "12D|2025|NULL|NULL|NULL"));
}

// Many tests of a failed save rest on this.
TEST_F(Schema, TheFixtureRefusesWritesFromEveryConnectionUntilTheyAreAllowed) {
    Connection other;
    other.Open(login());
    const QString insert = "INSERT INTO X_KS_CAJAS (IDCAJAS) VALUES ('   1')";

    refuseInsertsInto("X_KS_CAJAS");
    EXPECT_THROW(other.Execute(insert), DatabaseError);
    EXPECT_EQ(other.Errors().at(0).NativeError, native::kConstraint);
    allowWritesTo("X_KS_CAJAS");
    other.Execute(insert);
    EXPECT_EQ(rows("X_KS_CAJAS"), 1);
}

} // namespace
