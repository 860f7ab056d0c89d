#include "packing/StationTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using PackedBox = StationTest;

TEST_F(PackedBox, NeedsAProductPiecesAndAWeightWithinTheLimits) {
    setSetting("Romaneo_PesoMaximoValido", "30");
    openPrimary();
    struct Case {
        const char *product, *pieces, *kilos, *refusal;
    };
    for (const Case& each : {Case{"", "1", "10", "Debe informar el articulo!"},
                             {"LOM", "dos", "10", "cantidad de piezas"},
                             {"LOM", "1", "4,9", "menor al minimo"},
                             {"LOM", "1", "30.1", "mayor al maximo"}}) {
        ui::fill("Categoria", each.product);
        ui::fill("Piezas", each.pieces);
        boxes.expect(each.refusal);
        ui::enter("kilos", each.kilos);
    }
    for (const auto& [product, refusal] : {std::pair{"L'M", "no existe!"}, {"CT", "SEA 4 Y RUBRO B"}}) {
        boxes.expect(refusal);
        ui::enter("Categoria", product);
    }
    chooseProduct("LOM");
    refuseInsertsInto("X_KQ_TROPA_EMPAQUE");
    boxes.expect("rechazado");
    ui::enter("kilos", "5");
    EXPECT_EQ(cells(BoxGrid::Id), "");
    EXPECT_THAT(printed.all(), IsEmpty());

    allowWritesTo("X_KQ_TROPA_EMPAQUE");
    ui::press(Qt::Key_Return);
    ui::enter("30");
    EXPECT_THAT(storedBoxes("SECUENCIA, IDTROPA, KG"), ElementsAre("1|0|5", "2|0|30"));
}

TEST_F(PackedBox, AnOvineProductNeverChoosesAFileOutsideTheTemplates) {
    openPrimary(kOvine);
    boxes.expect("VALORES PERMITIDO PARA OVINOS");
    ui::enter("Categoria", "LOM");
    QDir(home()).mkdir("X_KQ_ETIQUETA_EMPAQUESEC_");
    ASSERT_TRUE(QFile::copy(":/reports/X_KQ_ETIQUETA_EMPAQUESEC.RPT", home() + "/X_KQ_ETIQUETA_EMPAQUESEC_/x.RPT"));
    ui::fill("Categoria", "/x");
    ui::fill("Piezas", "1");
    boxes.expect("Ha ocurrido el siguiente error");
    ui::enter("kilos", "10");
    EXPECT_THAT(printed.all(), IsEmpty());
}

TEST_F(PackedBox, AWeighingChangesThePickedBoxUntilABlankRowIsPicked) {
    addPackedOrder();
    // A box without a product is not shown, but its date and sequence count.
    exec(
        "INSERT INTO X_KQ_TROPA_EMPAQUE (idpreparacion, SECUENCIA, KG, FechaElaboracion) VALUES (5, 4, 1, '20250307')");
    openPrimary();
    EXPECT_EQ(ui::text("FECHA") + ' ' + ui::text("secuencia"), "07/03/2025 5");
    ui::enter("C1");
    EXPECT_EQ(ui::find<FlexGrid>(kGrid).CellBackColor(3, BoxGrid::Sequence), QColor(Qt::red));
    ui::clickCell(kGrid, 2, BoxGrid::Article);
    EXPECT_EQ(ui::text("Categoria"), "BIFE-ANGOSTO-EXPORT");
    ui::enter("kilos", "21");
    ui::enter("kilos", "22");
    EXPECT_THAT(printed.last().barCodes(), ElementsAre("E2"));

    ui::clickCell(kGrid, 4, BoxGrid::Article);
    chooseProduct("LOM");
    ui::enter("kilos", "7");
    ui::enter("kilos", "8");
    EXPECT_EQ(cells(BoxGrid::Kilos), "10|22|30|7|8|");
    EXPECT_THAT(storedBoxes("IDTROPA, IDPLANILLA, KG"),
                ElementsAre("30|3|10", "30|3|22", "31|3|30", "29|2|40", "NULL|NULL|1", "41|7|7", "41|7|8"));

    boxes.expect("Esta seguro de borrar", Answer::Yes);
    ui::click("CmdBorrarCuarteo");
    ui::click("CmdBorrarCuarteo");
    EXPECT_EQ(cells(BoxGrid::Kilos), "10|22|30|7||");
    EXPECT_EQ(rows("X_KQ_TROPA_EMPAQUE"), 6);
}

TEST_F(PackedBox, ReprintingTakesOnlyAWeightMeantForThatBox) {
    setSetting("UsaBalanzaMenudencias", "SI");
    openPrimary();
    chooseProduct("LOM");
    ui::enter("kilos", "10");
    const auto reprint = [&] {
        ui::click("cmdReimprimirUno");
        return storedBoxes("KG").join('|');
    };
    EXPECT_EQ(reprint(), "10");
    weigh("15");
    EXPECT_EQ(reprint(), "10");
    ui::clickCell(kGrid, 1, BoxGrid::Article);
    weigh("0");
    EXPECT_EQ(reprint(), "10");
    ui::fill("kilos", "diez");
    boxes.expect("no es valido");
    EXPECT_EQ(reprint(), "10");
    weigh("11,5");
    EXPECT_EQ(reprint(), "11,5");
    EXPECT_TRUE(printed.last().text().contains("11,50 kg"));

    ui::fill("kilos", "0");
    refuseDeletesFrom("X_KQ_TROPA_EMPAQUE");
    boxes.expect("rechazado");
    EXPECT_EQ(reprint(), "11,5");
    EXPECT_EQ(cells(BoxGrid::Id), "1|");
    allowWritesTo("X_KQ_TROPA_EMPAQUE");
    boxes.expect("No hay datos");
    EXPECT_EQ(reprint(), "");
    EXPECT_EQ(cells(BoxGrid::Id), "0|");
}

TEST_F(PackedBox, IsNeitherWeighedNorDeletedOverAnotherStationsChange) {
    addPackedOrder();
    openPrimary();
    ui::clickCell(kGrid, 2, BoxGrid::Article);
    exec("UPDATE X_KQ_TROPA_EMPAQUE SET KG = 25 WHERE id = 2");
    boxes.expect("Otra estación modificó la caja 2");
    ui::enter("kilos", "21");
    ui::clickCell(kGrid, 1, BoxGrid::Article);
    exec("UPDATE X_KQ_TROPA_EMPAQUE SET IdComprobante = '000100000008R' WHERE id = 1");
    boxes.expect("Esta seguro de borrar", Answer::Yes);
    boxes.expect("Otra estación modificó la caja 1");
    ui::click("CmdBorrarCuarteo");
    EXPECT_THAT(storedBoxes("id, KG, IdComprobante"),
                ElementsAre("1|10|000100000008R", "2|25|NULL", "3|30|000100000007R", "4|40|NULL"));
    EXPECT_EQ(cells(BoxGrid::Kilos), "10|20|30|");
    EXPECT_THAT(printed.all(), IsEmpty());
    // Each refusal is a failed batch, with the statement that wrote nothing.
    EXPECT_THAT(lines("SELECT Sql FROM AUX_ERR WHERE Error = ?", native::kRaised),
                ElementsAre(HasText("UPDATE X_KQ_TROPA_EMPAQUE SET KG = 21"),
                            HasText("DELETE FROM X_KQ_TROPA_EMPAQUE WHERE id = 1")));

    // Loaded again, it is this station's to change, again and again.
    ui::click("CmdIniciar");
    ui::clickCell(kGrid, 2, BoxGrid::Article);
    ui::enter("kilos", "21");
    ui::enter("kilos", "22");
    EXPECT_THAT(storedBoxes("KG"), ElementsAre("10", "22", "30", "40"));
}

class EditedBoxes : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        addPackedOrder();
        exec("INSERT INTO X_KQ_TROPA (IdTropa, FechaHoraAlta) VALUES (30, '2025-03-05T23:59:00'), (31, '20250306')");
        openIn("edita");
        ui::click("CmdIniciar");
        ui::fill("PIEZA", "C1");
        ui::click("CmdCargar");
    }

    static void edit(int row, int col, const QString& text) {
        ui::find<FlexGrid>(kGrid).setCol(col); // scrolls it into sight
        ui::doubleClickCell(kGrid, row, col);
        ui::enter(text);
    }

    QStringList stored() { return storedBoxes("id, idpreparacion, SECUENCIA, KG, Bultos, congelado, observaciones"); }
};

TEST_F(EditedBoxes, AreWrittenBackByTheirOwnIdsAndNoOtherBoxIsTouched) {
    boxes.expect("mayor al maximo");
    edit(2, BoxGrid::Kilos, "601");
    ui::enter("21.5");
    edit(2, BoxGrid::Remarks, "rota, d'arriba. 2,5");
    edit(2, BoxGrid::Pieces, "3");
    edit(2, BoxGrid::Id, "4");
    ui::press(Qt::Key_Down);
    ui::type("9");
    EXPECT_FALSE(ui::isVisible("txtEdit"));
    ui::press(Qt::Key_Home, Qt::ControlModifier);
    ui::press(Qt::Key_Delete);

    boxes.expect("Finalizado correctamente!");
    ui::click("cmdConfirmar");
    EXPECT_THAT(stored(), ElementsAre("2|5|1|21,5|3|1|rota, d'arriba. 2,5", "3|5|2|30|3|1|", "4|4|1|40|4|1|NULL"));
    EXPECT_THAT(lines("SELECT IdTropa FROM X_KQ_TROPA WHERE FECHAHORAFINMENUDENCIA IS NOT NULL"), ElementsAre("30"));
    EXPECT_FALSE(ui::isEnabled("cmdConfirmar"));
}

TEST_F(EditedBoxes, AreAllRefusedWhenAnotherStationChangedOneSinceTheyWereLoaded) {
    exec("UPDATE X_KQ_TROPA_EMPAQUE SET observaciones = 'rota' WHERE id = 2");
    struct Case {
        const char *theirs, *refusal;
    };
    for (const auto& [theirs, refusal] :
         {Case{"KG = 25", "Otra estación modificó la caja 2"},
          {"observaciones = 'Rota'", "Otra estación modificó la caja 2"},
          {"observaciones = 'Rota '", "Otra estación modificó la caja 2"},
          {"IdComprobante = '000100000008R', TC = 'RM'", "Otra estación modificó la caja 2"},
          {"SECUENCIA = 7", "Otra estación modificó la caja 2"},
          {"idpreparacion = 4", "Otra estación modificó la caja 2"}}) {
        SCOPED_TRACE(theirs);
        ui::click("CmdIniciar");
        ui::fill("PIEZA", "C1");
        ui::click("CmdCargar");
        edit(2, BoxGrid::Kilos, "21");
        edit(1, BoxGrid::Remarks, "nuestra");
        exec("UPDATE X_KQ_TROPA_EMPAQUE SET ? WHERE id = 2", sql::Raw{theirs});
        const QStringList theirsStored = stored();
        boxes.expect(refusal);
        ui::click("cmdConfirmar");
        boxes.verify();
        EXPECT_EQ(stored(), theirsStored);
    }
    // Recorded once the rewrite had been rolled back, or the record would have gone with it.
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 6);
}

TEST_F(EditedBoxes, StayAsTheyWereAfterASlipOrAFailure) {
    const QStringList before = stored();
    ui::doubleClickCell(kGrid, 2, BoxGrid::Kilos);
    ui::press(Qt::Key_Home);
    ui::type("x");
    boxes.expect("no es un número");
    ui::click("cmdConfirmar");

    edit(2, BoxGrid::Kilos, "25");
    ui::clickCell(kGrid, 1, BoxGrid::Article);
    ui::press(Qt::Key_Delete);
    refuseDeletesFrom("X_KQ_TROPA_EMPAQUE");
    boxes.expect("rechazado");
    ui::click("cmdConfirmar");
    EXPECT_EQ(stored(), before);
}

} // namespace
