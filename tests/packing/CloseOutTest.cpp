#include "packing/CloseOut.h"
#include "support/PlantTest.h"

using packing::FinalizaRomaneo;
using testing::ElementsAre;

namespace {

class CloseOut : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KS_COMPRADORES (codigo, unegocio) VALUES ('              7', '   2');"
             "INSERT INTO X_KS_FAMILIAS (IdFamilia, Descripcion) VALUES ('ZZ', 'D''ORO');"
             "INSERT INTO X_KQ_TROPA_PLANILLA (IDPLANILLAMATANZA, FECHAHORA) VALUES (7, '2025-03-05T08:00:00');"
             "INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza, Comprador, DetalleIngreso) VALUES (41, 7, '7', ?);"
             "INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia, Categoria, kgD, kgI) VALUES "
             "(41, 7, 1, 'NO', 100, 0), (41, 7, 2, 'ZZ', 90.5, 91), (41, 8, 3, 'NO', 80, 81);"
             "INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, categoria, lado, kg, NroRemito) VALUES "
             "(41, 7, 1, 'NO', 'D', 99, 'R1'), (41, 7, 2, 'ZZ', 'D', 1, NULL), (41, 8, 3, 'NO', 'D', 80, NULL)",
             "B,NO,3,2\r\nB,VQ,1,1\r\n");
    }

    QStringList halves() {
        return lines("SELECT secuencia, lado, kg, NroRemito FROM X_KQ_TROPA_STOCK ORDER BY secuencia, lado");
    }
};

TEST_F(CloseOut, PutsEachHalfIntoStockOnceAndBooksTheSheet) {
    FinalizaRomaneo(41, 7, 4);
    EXPECT_EQ(rows("X_KQ_STOCK"), 0);
    FinalizaRomaneo(41, 7, packing::cantidadCabezas(41, 7, ""));
    FinalizaRomaneo(41, 7, 3);
    EXPECT_THAT(halves(),
                ElementsAre("1|D|99|R1", "1|I|0|NULL", "2|D|90,5|NULL", "2|I|91|NULL", "3|D|80|NULL", "3|I|81|NULL"));
    EXPECT_THAT(lines("SELECT IDCOMPROBANTE, FECHA, IDARTICULO, CANT_KG, CANT_BL, CONTROLADOPOR, UNEGOCIO FROM "
                      "X_KQ_STOCK ORDER BY IDARTICULO"),
                ElementsAre("000100000001X|05/03/2025|NO|99|2|41-7|2", "000100000001X|05/03/2025|ZZ|181,5|2|41-7|2"));
    EXPECT_EQ(rows("X_KR_ARTICULOS WHERE IdArticulo = 'ZZ' AND Descripcion = 'D''ORO'"), 1);
    EXPECT_EQ(rows("X_KS_UNIDAD WHERE IdUnidad = 'BL'"), 1);
    EXPECT_EQ(packing::cantidadCabezas(41, 7, "vq"), 1);
}

TEST_F(CloseOut, AFailureLeavesTheLotOpenAndTheStockAsItWas) {
    const QStringList before = halves();
    for (const char* table : {"X_KQ_TROPA_STOCK", "X_KQ_STOCK"}) {
        refuseInsertsInto(table);
        boxes.expect("rechazado");
        FinalizaRomaneo(41, 7, 3);
        allowWritesTo(table);
        EXPECT_EQ(halves(), before);
        EXPECT_EQ(rows("X_KQ_TROPA WHERE fechahorafinromaneo IS NULL"), 1);
    }

    // A category without its article does not keep the halves out of stock.
    refuseInsertsInto("X_KR_ARTICULOS");
    boxes.expect("rechazado");
    FinalizaRomaneo(41, 7, 3);
    EXPECT_EQ(rows("X_KQ_STOCK"), 2);
}

} // namespace
