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
    };
    for (const auto& each : cases) {
        exec("UPDATE X_KS_COMPRADORES SET nombre = 'ABASTO', cuit = NULL, onca = NULL WHERE codigo = 'AB'");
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
            EXPECT_EQ(ui::text(each.box), each.typed);
            boxes.expect("abandonar la carga", Answer::Yes);
            ui::press(Qt::Key_Escape);
        }
    }
}

TEST_F(BuyersScreen, TheListOpensBesideTheScreenAndLeavesTheEntryAlone) {
    ui::enter("AB");
    ui::press(Qt::Key_F6);
    EXPECT_EQ(ui::front().objectName(), "frmPlanillaDatos");
    ui::front().close();
    EXPECT_EQ(ui::text("nombre"), "ABASTO");
}

} // namespace
