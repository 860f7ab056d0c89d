#include "slaughter/frmPlanillaMatanza.h"
#include "platform/forms/FlexGrid.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"
#include "widgets/TpDbGrid.h"

namespace {

using testing::IsSupersetOf;

class SheetScreen : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KQ_TROPA_PLANILLA VALUES (7, ?, 'ana')", QDate(2025, 3, 5));
        // The last one is the remnant of the first.
        exec("INSERT INTO X_KQ_TROPA (IdTropa, Dte, IdPlanillaMatanza, OrdenPlanilla, kgVivos, DetalleIngreso) VALUES "
             "(40, '0120', 7, 1, 6000, ?), (41, '0121', NULL, NULL, 1500.5, 'B,NO,4,3'), (42, '0122', 0, NULL, 0, ''), "
             "(40, '0120', NULL, NULL, NULL, 'B,NO,1,1')",
             "B,NO,10,9\r\nB,VQ,5,5\r\n");
    }

    /// The waiting lots are listed as 40, 41, 42.
    static void mark(std::initializer_list<int> rows) {
        for (const int row : rows) {
            ui::clickCell("grdSinPlanilla", row, 1);
            ui::press(Qt::Key_Space);
        }
    }
    static QStringList shownLots() {
        QStringList lots;
        for (const std::vector<QString>& row : ui::rows(ui::find<TpDbGrid>("TpDbGrid1").MsFlexGrid()))
            lots << row.at(2);
        return lots;
    }
    QStringList placed() {
        return lines("SELECT IdTropa, IdPlanillaMatanza, OrdenPlanilla, IIF(Aumento IS NULL, '-', 'aumento') "
                     "FROM X_KQ_TROPA WHERE IdPlanillaMatanza > 0 AND ID > 1 ORDER BY ID");
    }

    PrintedReports printed;
};

TEST_F(SheetScreen, ANewSheetTakesTheMarkedLotsInTheOrderOfTheirMarks) {
    forms::showScreen<frmPlanillaMatanza>();
    mark({1, 3});
    exec("INSERT INTO X_KQ_TROPA (IdTropa, Dte, FechaDte) VALUES (43, '0123', ?)", QDate(2030, 1, 1));
    ui::press(Qt::Key_F6);
    EXPECT_EQ(ui::rows("grdSinPlanilla").size(), 4U);
    mark({2, 1});
    ui::enter("FechaHora", "6/3/25");
    boxes.expect("Tropas: 42, 41", Answer::Yes);
    ui::press(Qt::Key_Return);

    EXPECT_EQ(placed(), (QStringList{"41|8|2|-", "42|8|1|-"}));
    EXPECT_EQ(lines("SELECT CAST(FECHAHORA AS date), Usuario FROM X_KQ_TROPA_PLANILLA WHERE IDPLANILLAMATANZA = 8"),
              QStringList{"06/03/2025|admin"});
    EXPECT_EQ(ui::text("IdPlanillaMatanza"), "8");
    EXPECT_EQ(shownLots(), (QStringList{"42", "41"}));
    EXPECT_EQ(ui::rows("grdSinPlanilla").size(), 2U);
}

TEST_F(SheetScreen, LotsAddedLaterComeLastAndAreOnThePrintedSheet) {
    forms::showScreen<frmPlanillaMatanza>();
    lookups::pick("7");
    ui::press(Qt::Key_F5);
    mark({2, 3});
    boxes.expect("¿Agrega a la planilla 7", Answer::Yes);
    ui::click("cmdAumento");
    EXPECT_EQ(placed(), (QStringList{"41|7|2|aumento", "42|7|3|aumento"}));
    EXPECT_EQ(shownLots(), (QStringList{"40", "41", "42"}));

    ui::click("cmdImprimir");
    EXPECT_THAT(printed.last().lines(),
                IsSupersetOf({"7 05/03/2025 ana", "1 40 0120 6.000,00 NO 10 9", "40 VQ 5 5",
                              "Total: 3 tropas 7.500,50 19 17", "NO NOVILLO 14 12", "VQ VAQUILLONA 5 5"}));
}

TEST_F(SheetScreen, BadInputWritesAndPrintsNothing) {
    setSetting("FECHAOPERHASTA", "31/12/2025");
    forms::showScreen<frmPlanillaMatanza>();
    boxes.expect("Marque al menos una tropa");
    ui::click("cmdNueva");
    mark({2});
    boxes.expect("fuera de las fechas operativas");
    ui::click("cmdNueva");
    boxes.expect("Ingrese la fecha");
    ui::enter("FechaHora", "31/02/25");
    ui::enter("FechaHora", "31/12/25");

    boxes.expect("Indique el número");
    ui::click("cmdAumento");
    ui::enter("IdPlanillaMatanza", "7");
    ui::fill("IdPlanillaMatanza", "7' OR 1=1");
    boxes.expect("No existe la planilla");
    ui::click("cmdImprimir");

    EXPECT_TRUE(printed.all().empty());
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(rows("X_KQ_TROPA_PLANILLA"), 1);
}

TEST_F(SheetScreen, ASheetIsWrittenWholeOrNotAtAll) {
    forms::showScreen<frmPlanillaMatanza>();
    mark({2, 3});
    refuseUpdatesOf("X_KQ_TROPA");
    boxes.expect("¿Crea", Answer::Yes);
    boxes.expect("");
    ui::click("cmdNueva");
    allowWritesTo("X_KQ_TROPA");

    exec("UPDATE X_KQ_TROPA SET IdPlanillaMatanza = 7, OrdenPlanilla = 2 WHERE IdTropa = 42");
    boxes.expect("Tropas: 41, 42", Answer::Yes);
    boxes.expect("La tropa 42 ya tiene planilla");
    ui::click("cmdNueva");
    EXPECT_EQ(rows("X_KQ_TROPA_PLANILLA"), 1);

    mark({1});
    ui::enter("IdPlanillaMatanza", "7");
    boxes.expect("Tropas: 41, 40", Answer::Yes);
    boxes.expect("dos veces la tropa 40");
    ui::click("cmdAumento");
    EXPECT_EQ(placed(), QStringList{"42|7|2|-"});
}

TEST_F(SheetScreen, ReprintModeOnlyPrintsAndEndsTheProgram) {
    forms::showScreen<frmPlanillaMatanza>();
    ui::click("cmdSalir");
    EXPECT_FALSE(ui::programEnded());

    frmPlanillaMatanza::forReprinting().showModeless();
    EXPECT_FALSE(ui::isVisible("cmdNueva") || ui::isVisible("cmdAumento"));
    ui::type("7");
    ui::click("cmdImprimir");
    EXPECT_THAT(printed.last().lines(), testing::Contains("Total: 1 tropas 6.000,00 15 14"));
    ui::click("cmdSalir");
    EXPECT_TRUE(ui::programEnded());
}

} // namespace
