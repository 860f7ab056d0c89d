#include "parties/FrmCompradores.h"
#include "support/PlantTest.h"
#include "support/StationChange.h"

namespace {

class BuyersScreen : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre, cuit, idDeposito, unegocio) VALUES "
             "('              7', 'CARNICERIA LA ESTRELLA DEL SUR', '20-1', '   1', '   1'), "
             "('AB', 'ABASTO', NULL, '   1', '   1')");
        forms::showScreen<FrmCompradores>();
    }

    QStringList stored() {
        return lines("SELECT codigo, nombre, cuit, idDeposito, onca, unegocio FROM X_KS_COMPRADORES ORDER BY nombre");
    }
    static bool isIdle() {
        return ui::focused() == "codigo" && ui::text("codigo").isEmpty() && !ui::isEnabled("nombre") &&
               ui::isEnabled("CERRAR") && !ui::isEnabled("GRABAR") && ui::text("lblDeposito") == "...";
    }
    void confirmDeletion() { boxes.expect("Confirma la baja", Answer::Yes); }
};

TEST_F(BuyersScreen, ABuyerIsCreatedByKeyboardAlone) {
    for (const char* typed : {"12", "DON JOSE", "30-123", "1", "77"})
        ui::enter(typed);
    EXPECT_EQ(ui::text("lblDeposito"), "DEPOSITO CENTRAL");
    ui::whenShown("Lib_FrmCons3", [] { ui::press(Qt::Key_Return); });
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("lblUnegocio"), "PLANTA");
    ui::press(Qt::Key_F2);

    EXPECT_THAT(stored(), testing::Contains("12|DON JOSE|30-123|1|77|1"));
    EXPECT_EQ(rows("X_KS_COMPRADORES WHERE codigo = '             12' AND idDeposito = '   1'"), 1);
    EXPECT_TRUE(isIdle());
}

TEST_F(BuyersScreen, ABuyerPickedFromTheListIsChangedAloneAndKeepsItsLongName) {
    ui::whenShown("Lib_FrmCons3", [] { ui::press(Qt::Key_Return); });
    ui::press(Qt::Key_F5);
    EXPECT_FALSE(ui::isEnabled("codigo"));
    EXPECT_EQ(ui::focused(), "nombre");
    ui::fill("onca", "55");
    ui::click("GRABAR");
    EXPECT_EQ(stored(), (QStringList{"AB|ABASTO|NULL|1|NULL|1", "7|CARNICERIA LA ESTRELLA DEL SUR|20-1|1|55|1"}));
}

TEST_F(BuyersScreen, RefusedBoxesStopTheSave) {
    boxes.expect(" Debe informar el Codigo !");
    ui::press(Qt::Key_Return);
    ui::type("x' OR 1=1--");
    ui::press(Qt::Key_Tab);
    EXPECT_EQ(ui::text("nombre"), "");

    boxes.expect("El deposito informado no existe");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(ui::focused(), "idDeposito");
    ui::enter("1");
    ui::fill("unegocio", "9");
    boxes.expect("La unidad de negocio informada no existe");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(rows("X_KS_COMPRADORES"), 2);

    boxes.expect("abandonar la carga", Answer::No);
    ui::press(Qt::Key_Escape);
    EXPECT_EQ(ui::text("unegocio"), "9");
    boxes.expect("abandonar la carga", Answer::Yes);
    ui::press(Qt::Key_Escape);
    EXPECT_TRUE(isIdle());
}

TEST_F(BuyersScreen, OnlyAConfirmedDeletionOfTheShownBuyerDeletes) {
    ui::press(Qt::Key_F8);
    ui::enter("7");
    boxes.expect("Confirma la baja", Answer::No);
    ui::press(Qt::Key_F8);
    EXPECT_EQ(rows("X_KS_COMPRADORES"), 2);
    confirmDeletion();
    ui::press(Qt::Key_F8);
    EXPECT_EQ(stored(), QStringList{"AB|ABASTO|NULL|1|NULL|1"});
    EXPECT_TRUE(isIdle());
}

TEST_F(BuyersScreen, AfterAFailedDeletionSavingStillSaves) {
    refuseDeletesFrom("X_KS_COMPRADORES");
    for (const char* code : {"AB", "NUEVO"}) {
        ui::enter(code);
        confirmDeletion();
        boxes.expect("");
        ui::click("BORRAR");
        ui::fill("nombre", "SIGUE");
        ui::fill("idDeposito", "1");
        ui::fill("unegocio", "1");
        ui::click("GRABAR");
        EXPECT_EQ(rows("X_KS_COMPRADORES WHERE codigo = ? AND nombre = 'SIGUE'", code), 1) << code;
    }
}

TEST_F(BuyersScreen, ARefusedSaveIsShownAndResetsTheScreen) {
    refuseUpdatesOf("X_KS_COMPRADORES");
    ui::enter("AB");
    ui::enter("OTRO");
    boxes.expect("Aviso al Operador!");
    ui::click("GRABAR");
    EXPECT_EQ(rows("X_KS_COMPRADORES WHERE nombre = 'OTRO'"), 0);
    EXPECT_TRUE(isIdle());

    ui::enter("AB");
    exec("DELETE FROM X_KS_COMPRADORES");
    boxes.expect("El comprador no está grabado");
    ui::click("GRABAR");
}

TEST_F(BuyersScreen, ASaveStoresEveryBoxAsTheScreenWritesIt) {
    // Stored by another program: an apostrophe, an unpadded depot, blanks around the CUIT.
    exec("UPDATE X_KS_COMPRADORES SET nombre = 'D''ARTAGNAN', idDeposito = '1', cuit = ' 20-5 ' WHERE codigo = 'AB'");
    const auto exact = [&] {
        return scalar("SELECT CONCAT('[', nombre, '|', cuit, '|', idDeposito, '|', onca, ']') FROM X_KS_COMPRADORES "
                      "WHERE codigo = 'AB'")
            .toText();
    };
    for (const auto& [typed, stored] : {std::pair{"", "[DARTAGNAN|20-5|   1|]"}, {"55", "[DARTAGNAN|20-5|   1|55]"}}) {
        ui::enter("AB");
        ui::fill("onca", typed);
        ui::click("GRABAR");
        EXPECT_EQ(exact(), stored);
        EXPECT_TRUE(isIdle());
    }
}

TEST_F(BuyersScreen, AChangeThatAnotherStationSavedIsNeverWrittenOver) {
    const StationChange cases[] = {
        {"nombre = 'ABASTO NORTE'", "nombre", "ABASTO SUR", "AB|ABASTO NORTE|NULL|1|NULL|1", true},
        {"nombre = 'ABASTO NORTE'", "onca", "55", "AB|ABASTO NORTE|NULL|1|NULL|1", true},
        {"nombre = 'Abasto'", "onca", "55", "AB|Abasto|NULL|1|NULL|1", true},
        {"nombre = 'ABASTO  '", "onca", "55", "AB|ABASTO|NULL|1|NULL|1", true},
        // The Null that was loaded is compared as a Null.
        {"cuit = '30-9'", "cuit", "20-5", "AB|ABASTO|30-9|1|NULL|1", true},
        {"", "onca", "55", "AB|ABASTO|NULL|1|55|1", false},
        // Their untouched save wrote what this one writes: the depot that a sibling program left unpadded, padded.
        {"idDeposito = '   1'", "onca", "55", "AB|ABASTO|NULL|1|55|1", false},
        // And no other value of the box that this one changes.
        {"idDeposito = '   1'", "idDeposito", "2", "AB|ABASTO|NULL|2|NULL|1", false},
        {"idDeposito = '   2'", "idDeposito", "1", "AB|ABASTO|NULL|2|NULL|1", true},
    };
    exec("INSERT INTO X_KS_DEPOSITO (IdDeposito, Descripcion) VALUES ('   2', 'DEL PUERTO')");
    for (const auto& each : cases) {
        exec("UPDATE X_KS_COMPRADORES SET nombre = 'ABASTO', cuit = NULL, onca = NULL, idDeposito = '1' "
             "WHERE codigo = 'AB'");
        ui::enter("AB");
        if (*each.theirs != 0)
            exec("UPDATE X_KS_COMPRADORES SET " + QString(each.theirs) + " WHERE codigo = 'AB'");
        ui::fill(each.box, each.typed);
        if (each.refused)
            boxes.expect("Otra estación modificó este comprador desde que usted lo cargó. Vuelva a cargarlo.");
        ui::click("GRABAR");
        EXPECT_EQ(stored().front(), each.stored) << each.theirs;
        EXPECT_EQ(each.refused, !isIdle()) << each.theirs;
        if (each.refused) {
            // What was typed stays in sight, and Enter loads the buyer again at once.
            EXPECT_EQ(ui::text(each.box), each.typed);
            EXPECT_EQ(ui::focused(), "codigo");
            ui::press(Qt::Key_Return);
            EXPECT_EQ(ui::text("nombre"), QString(each.stored).section('|', 1, 1)) << each.theirs;
            EXPECT_EQ(ui::focused(), "nombre");
            boxes.expect("abandonar la carga", Answer::Yes);
            ui::press(Qt::Key_Escape);
        }
    }
}

TEST_F(BuyersScreen, ABuyerKeepsItsKeyAndNamesItsCodesAsTheirRowsHoldThem) {
    exec("INSERT INTO X_KS_DEPOSITO (IdDeposito, Descripcion) VALUES ('D''1', 'DEL PUERTO')");
    exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre, idDeposito, unegocio) VALUES "
         "('D''E', N'MATARIFE 😀 PAZ', 'D''1', '   1')");
    for (const char* onca : {"55", "56"}) {
        ui::enter("D'E");
        EXPECT_EQ(ui::text("lblDeposito"), "DEL PUERTO");
        EXPECT_EQ(ui::text("lblUnegocio"), "PLANTA");
        ui::fill("onca", onca);
        ui::click("GRABAR");
        EXPECT_TRUE(isIdle()) << onca;
    }
    EXPECT_THAT(stored(), testing::Contains("D'E|MATARIFE 😀 PAZ|NULL|D'1|56|1"));
    EXPECT_EQ(rows("X_KS_COMPRADORES"), 3);
}

TEST_F(BuyersScreen, ABuyerThatAnotherStationChangedIsNotDeleted) {
    ui::enter("AB");
    exec("UPDATE X_KS_COMPRADORES SET onca = '9' WHERE codigo = 'AB'");
    confirmDeletion();
    boxes.expect("Otra estación modificó este comprador desde que usted lo cargó.");
    ui::press(Qt::Key_F8);
    EXPECT_EQ(rows("X_KS_COMPRADORES WHERE codigo = 'AB'"), 1);
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 1);
    EXPECT_EQ(ui::focused(), "codigo");
    ui::press(Qt::Key_Return);
    confirmDeletion();
    ui::press(Qt::Key_F8);
    EXPECT_EQ(rows("X_KS_COMPRADORES WHERE codigo = 'AB'"), 0);
}

TEST_F(BuyersScreen, AfterARefusalACodeOfNoBuyerBeginsABlankOne) {
    ui::enter("AB");
    exec("UPDATE X_KS_COMPRADORES SET onca = '9' WHERE codigo = 'AB'");
    ui::fill("onca", "55");
    boxes.expect("Otra estación modificó este comprador desde que usted lo cargó.");
    ui::click("GRABAR");
    ASSERT_EQ(ui::text("nombre"), "ABASTO");
    ui::fill("codigo", "777");
    ui::press(Qt::Key_Return);
    for (const char* box : {"nombre", "onca", "idDeposito"})
        EXPECT_EQ(ui::text(box), "") << box;
    EXPECT_EQ(ui::text("lblDeposito"), "...");
}

TEST_F(BuyersScreen, TheListOpensBesideTheScreenAndLeavesTheEntryAlone) {
    ui::enter("AB");
    ui::press(Qt::Key_F6);
    EXPECT_EQ(ui::front().objectName(), "frmPlanillaDatos");
    ui::front().close();
    EXPECT_EQ(ui::text("nombre"), "ABASTO");
}

} // namespace
