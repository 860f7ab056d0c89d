#include "weighing/WeighingRecords.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

class WeighingRecords : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES ('             12', 'ABASTO D''ANGELO')");
        exec("INSERT INTO X_KQ_TROPA_PLANILLA VALUES (7, ?, 'ana')", QDate(2025, 3, 5));
        // Last year's lot 43 never got a sheet.
        exec(
            "INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza, Dte, Comprador, kgVivos, DetalleIngreso) VALUES "
            "(43, 0, '0025', NULL, NULL, 'B,NO,1,1'), (41, 3, '0099', NULL, 1, 'O,CO,1,1'), (41, 7, '0123', '             12', 1000, ?), "
            "(42, 7, '0124', NULL, NULL, 'O,CO,6,6'), (43, NULL, '0125', NULL, NULL, 'B,NO,2,2')",
            "B,NO,3,2\r\nB,VQ,1,1\r\n");
        weigh(41, 1, "NO", 999, 999, 3);
    }

    void weigh(int lot, int sequence, const char* category, const Value& right, const Value& left, int sheet = 7) {
        exec("INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia, Categoria, kgD, kgI) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             lot, sheet, sequence, category, right, left);
    }
    void weighThreeSteers() {
        weigh(41, 3, "NO", 120, {});
        weigh(41, 1, "NO", 112.5, 110);
        weigh(41, 2, "VQ", 100, 101.25);
    }

    PrintedReports printed;
};

TEST_F(WeighingRecords, TheFloorRecordHasTheLotsOwnCarcassesAndTheirTotals) {
    exec("INSERT INTO X_KQ_TROPA_AUX (Usuario, BULTOS) VALUES ('OTRA|PC', 5), (?, 6), (?, 7)",
         gState().ClaveSesion + "_X", gState().ClaveSesion);
    weighThreeSteers();
    ImprimirRomaneoPlaya(41, 7);

    EXPECT_EQ(printed.last().name(), "RP_ROMANEO_PLAYA");
    EXPECT_THAT(printed.last().lines(),
                IsSupersetOf({"41 7 05/03/2025 0123", "12 ABASTO D'ANGELO", "1 NO NOVILLO 112,50 110,00 222,50",
                              "3 NO NOVILLO 120,00 120,00", "Total 3 reses 332,50 211,25 543,75",
                              "NO NOVILLO 2 342,50 171,25 63,0", "VQ VAQUILLONA 1 201,25 201,25 37,0"}));
    EXPECT_EQ(rows("X_KQ_TROPA_AUX WHERE BULTOS IN (5, 6)"), 2);
}

TEST_F(WeighingRecords, ALongLotRunsOverPagesAndLosesNoCarcass) {
    for (int sequence = 1; sequence <= 120; ++sequence)
        weigh(41, sequence, sequence % 3 == 0 ? "VQ" : "NO", 100, sequence);
    ImprimirRomaneoPlaya(41, 7);

    const Printout& record = printed.last();
    ASSERT_GT(record.pageCount(), 1);
    EXPECT_THAT(record.lines(2), Contains("41 7 05/03/2025 0123"));
    EXPECT_EQ(record.lines().filter(" 100,00 ").size(), 120);
    EXPECT_THAT(record.lines(), IsSupersetOf({"Total 120 reses 12.000,00 7.260,00 19.260,00",
                                              "VQ VAQUILLONA 40 6.460,00 161,50 33,5"}));
}

TEST_F(WeighingRecords, SheepArePrintedWholeFiveToTheLine) {
    for (int sequence = 1; sequence <= 7; ++sequence)
        weigh(42, sequence, sequence == 2 ? "OV" : "CO", sequence, sequence == 7 ? Value() : 10.5);
    ImprimirRomaneoPlaya(42, 7);

    EXPECT_EQ(printed.last().name(), "RP_ROMANEO_PLAYA_O");
    EXPECT_THAT(printed.last().lines(),
                IsSupersetOf({"1 11,50 3 13,50 4 14,50 5 15,50 6 16,50 71,50", "7 7,00 7,00", "Total CO: 6 reses 78,50",
                              "2 12,50 12,50", "Total 7 91,00 13,00"}));
}

TEST_F(WeighingRecords, TheInternalRecordIsFollowedByItsTotalsAndYield) {
    weighThreeSteers();
    ImprimirRomaneoInterno(41, 7);

    ASSERT_EQ(printed.all().size(), 2U);
    EXPECT_THAT(printed.all()[0].lines(), IsSupersetOf({"Total NO: 2 reses 232,50 110,00 342,50",
                                                        "Total de la tropa: 3 reses 332,50 211,25 543,75"}));
    EXPECT_EQ(printed.last().name(), "RP_ROMANEO_INTERNO_TPF");
    EXPECT_THAT(printed.last().lines(), IsSupersetOf({"Total 3 543,75 181,25", "3 de 3 543,75 1.000,00 54,38"}));

    ImprimirRomaneoInterno(43, 0);
    ASSERT_EQ(printed.all().size(), 4U);
    EXPECT_THAT(printed.last().lines(), Contains("43 Sin asignar 0125"));
    EXPECT_THAT(printed.last().text().toStdString(), Not(HasSubstr("543,75")));
}

TEST_F(WeighingRecords, NothingIsPrintedWithoutALotASheetOrFreshRows) {
    boxes.expect("La tropa seleccionada no tiene planilla de matanza asignada");
    ImprimirRomaneoPlaya(43, 0);
    boxes.expect("Seleccione una tropa!");
    ImprimirRomaneoInterno(0, 7);
    for (const auto print : {ImprimirRomaneoPlaya, ImprimirRomaneoInterno}) {
        boxes.expect("No existe la tropa 43 en la planilla 7");
        print(43, 7);
    }
    boxes.expect("No existe la tropa 44 sin planilla");
    ImprimirRomaneoInterno(44, 0);

    weighThreeSteers();
    refuseInsertsInto("X_KQ_TROPA_AUX");
    boxes.expect("", Answer::Ignore);
    ImprimirRomaneoInterno(41, 7);
    EXPECT_TRUE(printed.all().empty());
}

} // namespace
