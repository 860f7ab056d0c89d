#include "faena-db/sample/SamplePlant.h"
#include "lookup/Cuit.h"
#include "support/DatabaseTest.h"

namespace {

// The sample's weeks span a new year, so lot numbers repeat.
const QDate kToday(2026, 1, 12);

class SamplePlant : public DatabaseTest {
protected:
    SamplePlant() { sample::fillPlant(kDatabase, sample::kDefaultHalves, kToday); }
};

TEST_F(SamplePlant, EveryScreenHasSomethingToShow) {
    EXPECT_EQ(rows("X_KQ_TROPA_STOCK"), sample::kDefaultHalves);
    EXPECT_EQ(rows("X_KQ_TROPA WHERE TieneRemanente = 1 AND Remanente > 0"), 1);
    EXPECT_EQ(scalar("SELECT MAX(Fecha) FROM VT_TROPA_STOCK").toDate(), kToday);
    for (const char* source : {
             "X_KQ_TROPA WHERE IdPlanillaMatanza IS NULL AND DetalleIngreso LIKE 'B%'",
             "X_KQ_TROPA WHERE IdPlanillaMatanza IS NULL AND DetalleIngreso LIKE 'O%'",
             "X_KQ_TROPA WHERE idPlanillaDelRemanente > 0 AND IdPlanillaMatanza > idPlanillaDelRemanente",
             "X_KQ_TROPA WHERE LTRIM(Comprador) = '027430' AND IdPlanillaMatanza > 0",
             "VT_TROPA_STOCK WHERE NroRemito IS NULL AND Especie = 'B'",
             "VT_TROPA_STOCK WHERE NroRemito IS NULL AND Especie = 'O' AND Congelado = 1",
             "VT_TROPA_STOCK_COMPLETO WHERE factura IS NOT NULL",
             "VT_TROPA_STOCK_COMPLETO WHERE CUENTA IS NOT NULL AND factura IS NULL",
             "X_KQ_TROPA_STOCK WHERE TC = 'EMP'",
             "X_KQ_TROPA_CUARTEODESP WHERE IDCOMPROBANTE IS NULL",
             "X_KQ_TROPA_CUARTEODESP WHERE TC = 'EMP'",
             "X_KQ_TROPA_EMPAQUE WHERE IdComprobante IS NULL",
             "X_KQ_TROPA_EMPAQUE WHERE TC = 'RM'",
             "X_KQ_TROPA_EMPAQUE_CAB WHERE FECHA_FINALIZACION IS NULL",
             "X_KQ_TROPA_MENUDENCIAS",
             "MV_TransmisionesCodigos WHERE procesado = 0",
         })
        EXPECT_GT(rows(source), 0) << source;
}

TEST_F(SamplePlant, NoRowPointsAtSomethingMissing) {
    for (const char* source : {
             "X_KQ_TROPA WHERE Comprador NOT IN (SELECT codigo FROM X_KS_COMPRADORES)",
             "X_KQ_TROPA WHERE Vendedor NOT IN (SELECT CODIGO FROM VT_PROVEEDORES)",
             "X_KQ_TROPA WHERE transportista NOT IN (SELECT CODIGO FROM VT_PROVEEDORES)",
             "X_KQ_TROPA WHERE idProvinciaOrigen NOT IN (SELECT CODIGO FROM TA_ESTADOS)",
             "VT_MV_TROPA WHERE IdPlanillaMatanza > 0 AND FechaPlanilla IS NULL",
             "VT_TROPA_STOCK WHERE Nombre IS NULL OR Especie IS NULL",
             "VT_TROPA_STOCK_COMPLETO WHERE LEN(NroRemito) = 13 AND CUENTA IS NULL",
             "X_KQ_CPTE WHERE CUENTA NOT IN (SELECT CODIGO FROM VT_CLIENTES)",
             "X_KQ_STOCK WHERE IDARTICULO NOT IN (SELECT IdArticulo FROM X_KR_ARTICULOS)",
             "X_KQ_CPTEINSUMOS WHERE IDARTICULO NOT IN (SELECT IdArticulo FROM X_KR_ARTICULOS)",
             "X_KQ_TROPA_EMPAQUE WHERE idpreparacion NOT IN (SELECT IDPREPARACION FROM X_KQ_TROPA_EMPAQUE_CAB)",
         })
        EXPECT_EQ(rows(source), 0) << source;

    for (const QString& cuit :
         lines("SELECT cuit FROM X_KS_COMPRADORES") + lines("SELECT NUMERO_DOCUMENTO FROM MA_CUENTASADIC"))
        EXPECT_TRUE(hasCuitCheckDigit(cuit)) << cuit;
}

TEST_F(SamplePlant, HeadsAndKilosAgreeFromTheLotToTheDeliveryNote) {
    QStringList announced;
    for (const Recordset& lot : query("SELECT * FROM X_KQ_TROPA WHERE IdPlanillaMatanza > 0")) {
        for (const QString& line : lot["DetalleIngreso"].toText().split("\r\n", Qt::SkipEmptyParts))
            announced << QStringList{lot["IdTropa"].toText(), lot["IdPlanillaMatanza"].toText(),
                                     line.section(',', 1, 1), line.section(',', 3)}
                             .join('|');
    }
    EXPECT_THAT(lines("SELECT idTropa, idPlanilla, Categoria, COUNT(*) FROM X_KQ_TROPA_ROMANEO "
                      "GROUP BY idTropa, idPlanilla, Categoria"),
                testing::UnorderedElementsAreArray(announced));

    const std::pair<const char*, const char*> equals[] = {
        {"SELECT idPlanilla, idTropa, SUM(kgD + kgI) FROM X_KQ_TROPA_ROMANEO GROUP BY idPlanilla, idTropa",
         "SELECT idPlanilla, idTropa, SUM(kg) FROM X_KQ_TROPA_STOCK GROUP BY idPlanilla, idTropa"},
        {"SELECT SUM(kg), COUNT(*) FROM X_KQ_TROPA_STOCK", "SELECT SUM(CANT_KG), SUM(CANT_BL) FROM X_KQ_STOCK"},
        {"SELECT NroRemito, categoria, SUM(kg), COUNT(*) FROM X_KQ_TROPA_STOCK WHERE TC = 'RM' GROUP BY NroRemito, categoria",
         "SELECT IDCOMPROBANTE, IDARTICULO, cantidad, CANT_BL FROM X_KQ_CPTEINSUMOS "
         "WHERE IDARTICULO IN (SELECT IdFamilia FROM X_KS_FAMILIAS)"},
        {"SELECT idPlanilla, SUM(kg) FROM X_KQ_TROPA_STOCK WHERE TC = 'CUA' GROUP BY idPlanilla",
         "SELECT IDPLANILLA, SUM(KG) FROM X_KQ_TROPA_CUARTEODESP GROUP BY IDPLANILLA"},
        {"SELECT NroRemito, SUM(kg) FROM X_KQ_TROPA_STOCK WHERE TC = 'EMP' GROUP BY NroRemito",
         "SELECT idpreparacion, SUM(KG) FROM X_KQ_TROPA_EMPAQUE WHERE idArticulo = '6C' GROUP BY idpreparacion"},
    };
    for (const auto& [one, other] : equals)
        EXPECT_THAT(lines(one), testing::UnorderedElementsAreArray(lines(other))) << one;
}

TEST_F(SamplePlant, TheSameSizeAndDayGiveTheSameRows) {
    const auto contents = [this] {
        return lines("SELECT * FROM VT_MV_TROPA") + lines("SELECT * FROM VT_TROPA_STOCK_COMPLETO");
    };
    const QStringList first = contents();
    addDatabase("otra");
    sample::fillPlant("otra", sample::kDefaultHalves, kToday);
    connection().setDefaultDatabase("otra");
    EXPECT_TRUE(contents() == first);
}

} // namespace
