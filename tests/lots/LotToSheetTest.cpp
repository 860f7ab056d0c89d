#include "LotScreen.h"
#include "support/PrintedReports.h"

namespace {

using testing::Contains;

TEST_F(LotScreen, AnEnteredLotGoesOnASheetIsLockedAndPrintsItsSheetAndWeighingRecords) {
    exec("INSERT INTO X_KQ_TROPA_PLANILLA (IDPLANILLAMATANZA) VALUES (11)");
    PrintedReports printed;
    open("0123");
    ui::enter("Comprador", "7");
    ui::enter("Vendedor", kSeller);
    ui::enter("IdTropa", "41");
    addHeads("B", "NO", "62", "60");
    save();

    ui::click("MnuPlanillaFaena");
    ui::press(Qt::Key_F6);
    ui::press(Qt::Key_Space);
    boxes.expect("Tropas: 41", Answer::Yes);
    ui::click("cmdNueva");
    ui::click("cmdImprimir");
    EXPECT_THAT(printed.last().lines(), Contains("1 41 0123 DON JOSE ESTANCIA LA PAZ NO 62 60"));
    ui::click("cmdSalir");

    addCarcasses(60, "NO", 112.5, 110);
    open("0123");
    EXPECT_TRUE(ui::isVisible("picAviso"));
    EXPECT_FALSE(ui::isEnabled("IdTropa") || ui::isEnabled("GRABAR"));
    cancel();

    ui::choose("SSTab1", "Consulta");
    ui::click("cmdCargarPLanilla");
    ui::click("cmdRomaneoPlaya");
    EXPECT_GT(printed.last().pageCount(), 1);
    EXPECT_THAT(printed.last().lines(), Contains("Total 60 reses 6.750,00 6.600,00 13.350,00"));
    ui::click("cmdRomaneoInterno");
    EXPECT_THAT(printed.last().lines(), Contains("60 de 60 13.350,00 24.271,64 55,00"));
}

} // namespace
