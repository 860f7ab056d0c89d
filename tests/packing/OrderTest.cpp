#include "packing/StationTest.h"
#include "trace/FrmTrazabilidadEtiqueta.h"

#include <ranges>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

MATCHER_P(Holds, part, "") {
    return arg.contains(part);
}

using PackingOrder = StationTest;

TEST_F(PackingOrder, BovineFromQuartersToTheSheetAndTheTracedLabel) {
    setSetting("UsaBalanzaMenudencias", "si");
    openPrimary();
    EXPECT_EQ(ui::text("IdPreparacion"), "1");
    EXPECT_EQ(ui::focused(), "PIEZA");
    ui::enter("c001");
    ui::enter("C3");
    ui::enter("C3");
    ui::enter("KilosAnimal", "57,5");
    EXPECT_EQ(ui::text("TxtTotal"), "2");
    EXPECT_EQ(ui::text("lblKGTot(1)"), "0,5");
    EXPECT_EQ(ui::text("IdTropa"), "41");

    chooseCut(1);
    ui::enter("Piezas", "4");
    ui::click("CHKALVACIO");
    weigh("23,4");
    ui::click("CmdAgregar");
    EXPECT_THAT(
        storedBoxes("idpreparacion, SECUENCIA, IDTROPA, IDPLANILLA, idArticulo, KG, Bultos, congelado, alvacio"),
        ElementsAre("1|1|42|8|BIFE-ANGOSTO-EXPORT|23,4|4|0|1"));
    EXPECT_EQ(cells(BoxGrid::Article), "BIFE-ANGOSTO-EXPORT - BIFE D'ORO|");
    EXPECT_EQ(ui::text("kilos"), "");
    EXPECT_EQ(printed.last().destination, ReportPrinter::Destination::Printer);
    EXPECT_THAT(printed.last().text(), AllOf(Holds("BIFE D'ORO"), Holds("23,40 kg"), Holds("AL VACÍO")));
    const QStringList scanned = printed.last().barCodes();
    ASSERT_THAT(scanned, ElementsAre("E1"));

    // The order is finished together with the marks on its quarters, or it stays open.
    refuseUpdatesOf("X_KQ_TROPA_CUARTEODESP");
    boxes.expect("para 2 piezas/animales", Answer::Yes);
    boxes.expect("UPDATE rechazado en X_KQ_TROPA_CUARTEODESP");
    ui::click("CmdPrimario");
    EXPECT_EQ(rows("X_KQ_TROPA_EMPAQUE_CAB WHERE FECHA_FINALIZACION IS NOT NULL"), 0);
    allowWritesTo("X_KQ_TROPA_CUARTEODESP");

    boxes.expect("para 2 piezas/animales", Answer::Yes);
    ui::click("CmdPrimario");
    EXPECT_THAT(boxes.last().text, Holds("se cierra la produccion"));
    EXPECT_EQ(printed.last().pageCount(), 2);
    EXPECT_THAT(printed.last().text(2), AllOf(Holds("BIFE D'ORO"), Holds("O'HIGGINS"), Holds("2 de 2")));
    EXPECT_THAT(
        lines("SELECT IDPREPARACION, CONTROLADOPOR FROM X_KQ_TROPA_EMPAQUE_CAB WHERE FECHA_FINALIZACION IS NOT NULL"),
        ElementsAre("1|BIFE-ANGOSTO-EXPORT"));
    EXPECT_THAT(lines("SELECT IDCOMPROBANTE, KG, ALVACIO, Etiquetas FROM X_KQ_TROPA_CUARTEODESP ORDER BY ID"),
                ElementsAre("1|55,5|1|BIFE-ANGOSTO-EXPORT", "NULL|60|0|NULL", "1|57,5|1|BIFE-ANGOSTO-EXPORT"));

    ui::click("CmdIniciar");
    EXPECT_THAT(ui::text("LblFinalizada"), Holds("FINALIZADA"));
    EXPECT_FALSE(ui::isEnabled("CmdFinalizar"));
    EXPECT_EQ(ui::text("Categoria"), "BIFE-ANGOSTO-EXPORT");
    ui::click("cmdImprimirRomaneoInterno");
    EXPECT_EQ(printed.last().destination, ReportPrinter::Destination::Preview);
    EXPECT_THAT(printed.last().lines(), Contains("55,50 57,50 2 113,00"));

    forms::showScreen<FrmTrazabilidadEtiqueta>();
    ui::fill("TxtId", scanned.first());
    ui::click("CmdBuscar");
    EXPECT_THAT(ui::text("TxtDetalle"), AllOf(Holds("BIFE D'ORO"), Holds("23,4")));
}

TEST_F(PackingOrder, OvineFromHalvesToTheSheet) {
    setSetting("UsaBalanzaMenudencias", "SI");
    openPrimary(kOvine);
    ui::enter("d1");
    ui::Rows offered;
    lookups::pick("4", &offered);
    ui::press(Qt::Key_F5);
    EXPECT_EQ(offered.size(), 3U);
    EXPECT_EQ(cells(6, "ListVTropas"), "d1|I2");
    EXPECT_THAT(lines("SELECT id, NroRemito, KgCuarteoIngreso FROM X_KQ_TROPA_STOCK WHERE TC = 'EMP' ORDER BY id"),
                ElementsAre("1|1|6,5", "4|1|8,5"));

    for (const QString product : {"COD", "COC", "COT", "6C"}) {
        chooseProduct(product);
        weigh("12,5");
        ui::click("CmdAgregar");
        EXPECT_EQ(printed.last().name(), "X_KQ_ETIQUETA_EMPAQUESEC_" + product);
    }
    EXPECT_THAT(printed.last().barCodes(), ElementsAre("E4"));

    for (const int cut : {0, 1}) {
        chooseCut(cut);
        boxes.expect("para 2 piezas", Answer::Yes);
        ui::click("CmdPrimario");
    }
    QStringList labels;
    for (const auto& job : printed.all() | std::views::drop(4))
        labels << job.name().section('_', -1) + 'x' + QString::number(job.pageCount());
    EXPECT_THAT(labels, ElementsAre("6Cx2", "COCx2", "CODx2", "COTx2"));

    // The next order is bovine; the finished one comes back as what it was.
    boxes.expect("Inicia un nuevo proceso", Answer::Yes);
    lookups::pick(kBovine);
    ui::click("CmdNueva");
    EXPECT_EQ(ui::text("IdPreparacion"), "2");
    ui::enter("IdPreparacion", "1");
    EXPECT_EQ(ui::text("TxtTotal"), "2");
    EXPECT_THAT(ui::text("cmbCortes"), Holds("3 PARTES"));
    EXPECT_EQ(ui::text("Categoria"), "");
    ui::enter("IdPreparacion", "77");
    EXPECT_FALSE(ui::isVisible("LblFinalizada"));
    EXPECT_TRUE(ui::isEnabled("CmdFinalizar"));

    ui::click("CmdCancelar");
    openIn("s");
    EXPECT_EQ(ui::text("IdPreparacion"), "1");
    ui::click("cmdImprimirRomaneoInterno");
    EXPECT_THAT(printed.last().lines(), Contains("Total de la orden 4 50,00"));
}

TEST_F(PackingOrder, FinishingWritesAMissingHeaderAndNewSkipsUsedNumbers) {
    openPrimary();
    boxes.expect("marca como finalizado la preparacion 1", Answer::Yes);
    boxes.expect("Finalizado correctamente!");
    boxes.expect("Inicia un nuevo proceso", Answer::Yes);
    lookups::pick(kBovine);
    ui::click("CmdFinalizar");
    EXPECT_THAT(lines("SELECT IDPREPARACION, USUARIO FROM X_KQ_TROPA_EMPAQUE_CAB WHERE FECHA_FINALIZACION IS NULL"),
                ElementsAre("2|admin"));

    lookups::cancel();
    ui::click("CmdNueva");
    EXPECT_EQ(ui::text("IdPreparacion"), "2");
    ui::enter("PIEZA", "C1");
    boxes.expect("Inicia un nuevo proceso", Answer::No);
    ui::click("CmdNueva");

    refuseUpdatesOf("X_KQ_TROPA_EMPAQUE_CAB");
    boxes.expect("marca como finalizado", Answer::Yes);
    boxes.expect("rechazado");
    ui::click("CmdFinalizar");
    EXPECT_EQ(ui::text("TxtTotal"), "1");
}

TEST_F(PackingOrder, WithoutANumberNothingIsWritten) {
    openPrimary();
    chooseProduct("LOM");
    ui::fill("kilos", "10");
    ui::fill("PIEZA", "C1");
    exec("INSERT INTO MV_TransmisionesCodigos (Codigo, zona) VALUES ('C2', 'C')");
    for (const char* number : {"", "0", "1 OR 1=1", "99999999999"}) {
        ui::fill("IdPreparacion", number);
        for (const char* command :
             {"CmdCargar", "CmdColector", "CmdAgregar", "CmdPrimario", "CmdFinalizar", "cmdImprimirRomaneoInterno"}) {
            boxes.expect("numero entero mayor que 0");
            ui::click(command);
        }
    }
    for (const char* source :
         {"X_KQ_TROPA_EMPAQUE", "X_KQ_TROPA_EMPAQUE_CAB", "X_KQ_TROPA_CUARTEODESP WHERE TC = 'EMP'",
          "MV_TransmisionesCodigos WHERE procesado = 1"})
        EXPECT_EQ(rows(source), 0) << source;
    EXPECT_THAT(printed.all(), IsEmpty());
}

TEST_F(PackingOrder, ARefusedLabelLeavesThePieceOnDisplay) {
    exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = '8', TC = 'EMP' WHERE id = 3");
    openPrimary(kOvine);
    ui::enter("D1");
    const std::pair<const char*, const char*> cases[] = {{"D2", "ESTA PIEZA FUE PROCESADA 8"},
                                                         {"D9", "Pieza inexistente!"},
                                                         {"C2", "Pieza inexistente!"},
                                                         {"X2", "AUN NO ESTA FINALIZADA"},
                                                         {"D2'", "una letra seguida de un número"},
                                                         {"", "una letra seguida de un número"}};
    for (const auto& [label, refusal] : cases) {
        boxes.expect(refusal);
        ui::enter("PIEZA", label);
        EXPECT_EQ(ui::text("lblIdSTock") + ' ' + ui::text("lblSecuencia") + ' ' + ui::text("KilosAnimal"), "1 1 6,5");
    }
    // A half in stock whose carcass has no weighing row gives no label to look up.
    exec("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, categoria, lado, kg) VALUES "
         "(90, 9, 3, 'CO', 'D', 7)");
    lookups::pick("5");
    boxes.expect("Pieza inexistente!");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("PIEZA") + '|' + ui::text("lblIdSTock"), "|1");
    boxes.expect("menor al minimo");
    ui::enter("KilosAnimal", "4,9999");
    ui::fill("KilosAnimal", "seis");
    boxes.expect("Kg Actual");
    ui::click("CmdOtro");
    EXPECT_THAT(lines("SELECT id, KgCuarteoIngreso FROM X_KQ_TROPA_STOCK WHERE NroRemito = '1'"), ElementsAre("1|6,5"));

    refuseUpdatesOf("X_KQ_TROPA_STOCK");
    boxes.expect("rechazado");
    ui::enter("PIEZA", "I1");
    EXPECT_EQ(ui::text("TxtTotal"), "1");
}

TEST_F(PackingOrder, TheCollectorTakesQuartersFromOtherOrdersButNotFromDeliveryNotes) {
    exec(
        "UPDATE X_KQ_TROPA_CUARTEODESP SET IDCOMPROBANTE = '8', TC = 'EMP' WHERE ID = 1;"
        "UPDATE X_KQ_TROPA_CUARTEODESP SET IDCOMPROBANTE = '000100000007R', TC = 'RM' WHERE ID = 2;"
        "INSERT INTO MV_TransmisionesCodigos (Codigo, zona) VALUES ('C1', 'C'), ('C2', 'C'), ('C3', 'C'), ('C9', 'A')");
    openPrimary();
    boxes.expect("ESTA PIEZA FUE PROCESADA 000100000007R");
    ui::click("CmdColector");
    EXPECT_EQ(cells(6, "ListVTropas"), "C1|C3");
    EXPECT_EQ(rows("MV_TransmisionesCodigos WHERE procesado = 1"), 3);

    // "Borrar" goes by the piece shown, whichever row is selected.
    ui::clickCell("ListVTropas", 1, 0);
    ui::enter("PIEZA", "C3");
    ui::click("CmdBorrar");
    EXPECT_EQ(cells(6, "ListVTropas") + ' ' + ui::text("TxtTotal"), "C1 1");
    EXPECT_THAT(lines("SELECT IDCOMPROBANTE FROM X_KQ_TROPA_CUARTEODESP ORDER BY ID"),
                ElementsAre("1", "000100000007R", ""));
    boxes.expect("No hay ningún registro seleccionado");
    ui::click("CmdBorrar");
}

TEST_F(PackingOrder, APieceThatAnotherStationTookIsNeitherReservedNorFreedAgain) {
    openPrimary();
    ui::enter("C1");
    exec("UPDATE X_KQ_TROPA_CUARTEODESP SET IDCOMPROBANTE = '000100000007R', TC = 'RM' WHERE ID = 1");
    boxes.expect("Otra estación tomó o cambió esta pieza");
    ui::enter("KilosAnimal", "50");
    boxes.expect("ya no estaba reservada para la orden 1");
    ui::click("CmdBorrar");
    EXPECT_THAT(lines("SELECT IDCOMPROBANTE, TC, KG FROM X_KQ_TROPA_CUARTEODESP WHERE ID = 1"),
                ElementsAre("000100000007R|RM|55,5"));
    EXPECT_EQ(ui::text("TxtTotal"), "0");
}

TEST_F(PackingOrder, EachQuarterKeepsTheLabelsPrintedForIt) {
    openPrimary();
    ui::enter("C1");
    ui::enter("C2");
    // Printed for another order that C2 was reserved for before.
    exec("UPDATE X_KQ_TROPA_CUARTEODESP SET Etiquetas = 'CT' WHERE ID = 2");
    ui::fill("cmbCortes", "lomo");
    boxes.expect("Se imprimiran", Answer::Yes);
    ui::click("CmdPrimario");
    EXPECT_THAT(lines("SELECT Etiquetas FROM X_KQ_TROPA_CUARTEODESP ORDER BY ID"),
                ElementsAre("LOM", "CT , LOM", "NULL"));
}

TEST_F(PackingOrder, TypedCutsAndTheHolderLineOfTheLabels) {
    openPrimary();
    ui::enter("C1");
    boxes.expect("DEBE ELEGIR EL TIPO DE ETIQUETA");
    ui::click("CmdPrimario");
    const auto print = [&] {
        boxes.expect("Se imprimiran", Answer::Yes);
        ui::click("CmdPrimario");
        return printed.last().lines();
    };
    ui::fill("cmbCortes", "lomo");
    EXPECT_THAT(print(), AllOf(Contains("lomo"), Contains("FRESCO/VACIO")));
    ui::click("CHKALVACIO");
    EXPECT_THAT(print(), AllOf(Contains("lomo"), Contains("VACIO")));
    ui::click("CHKCONGELADO");
    EXPECT_THAT(print(), Contains("FRIO"));
    ui::fill("cmbCortes", "otro corte");
    EXPECT_THAT(print(), Contains("otro corte"));
    EXPECT_EQ(printed.last().pageCount(), 1);
    EXPECT_EQ(scalar("SELECT Etiquetas FROM X_KQ_TROPA_CUARTEODESP WHERE ID = 1").toText(), "LOM , LOM , LOM , *");

    refuseInsertsInto("X_KQ_TROPA_AUX");
    boxes.expect("Se imprimiran", Answer::Yes);
    boxes.expect("rechazado");
    ui::click("CmdPrimario");
    boxes.expect("rechazado");
    ui::click("cmdImprimirRomaneoInterno");
    EXPECT_EQ(printed.all().size(), 4U);
}

TEST_F(PackingOrder, SecondaryPackingListsEachBoxOnceAndDoesNotCloseTheOrderAgain) {
    exec("INSERT INTO X_KQ_TROPA_EMPAQUE_CAB (IDPREPARACION, FECHA_FINALIZACION, CONTROLADOPOR) VALUES "
         "(3, '20250306', 'CT'), (4, '20250305', 'CT'), (5, NULL, 'EMPAQUE')");
    for (int box = 1; box <= 13; ++box) {
        exec("INSERT INTO X_KQ_TROPA_EMPAQUE (idpreparacion, SECUENCIA, IDTROPA, IDPLANILLA, idArticulo, KG, "
             "FechaElaboracion) VALUES (3, ?, ?, 7, 'LOM', ?, '20250306')",
             box, box == 2 ? 42 : 41, box);
    }
    openIn("S");
    EXPECT_EQ(ui::text("IdPreparacion"), "3");
    EXPECT_FALSE(ui::isEnabled("PIEZA"));
    ui::click("cmdImprimirRomaneoInterno");
    EXPECT_THAT(lines("SELECT IDTROPA, COL13, BULTOS, COL2 FROM X_KQ_TROPA_AUX ORDER BY id"),
                ElementsAre("41|10|64|3", "41|2|25|13", "42|1|2|NULL"));
    EXPECT_THAT(printed.last().lines(), Contains("Total de la orden 13 91,00"));

    chooseCut(0);
    boxes.expect("Se imprimiran", Answer::Yes);
    boxes.expect("No hay datos");
    ui::click("CmdPrimario");
    EXPECT_THAT(lines("SELECT FECHA_FINALIZACION, CONTROLADOPOR FROM X_KQ_TROPA_EMPAQUE_CAB WHERE IDPREPARACION = 3"),
                ElementsAre("06/03/2025|CT"));
}

} // namespace
