#include "lots/frmConfigTropa.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"

namespace {

class LotSettingsScreen : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("UPDATE X_KR_ARTICULOS SET pideequivalencia = 0");
        exec(
            "INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion) VALUES ('                       77', 'CUERO SALADO')");
        forms::showScreen<frmConfigTropa>();
    }

    QStringList marked() {
        return lines("SELECT IdArticulo FROM X_KR_ARTICULOS WHERE pideequivalencia = 1 ORDER BY id");
    }
};

TEST_F(LotSettingsScreen, ApplyingStoresTheSettingsAndMarksTheHides) {
    EXPECT_EQ(ui::text("lblDescripcion(3)"), "CUERO BOVINO");
    lookups::pick("2");
    ui::press(Qt::Key_F5);
    ui::fill("ART_CUERO_B", "CUERO");
    EXPECT_EQ(ui::text("lblDescripcion(3)"), "") << "the description of a code that is being typed";
    lookups::pick("CUERO SALADO");
    ui::press(Qt::Key_F5);
    ui::fill("RindeKilosVivos", "1,9");
    ui::click("cmdGuardar");

    EXPECT_FALSE(ui::isOpen("frmConfigTropa"));
    EXPECT_EQ((QStringList{Cfg("TipoMatadero"), Cfg("ART_CUERO_B"), Cfg("ART_CUERO_O"), Cfg("RindeKilosVivos")}),
              (QStringList{"2", "77", "CUEROO", "1,9"}));
    EXPECT_EQ(marked(), (QStringList{"CUEROO", "77"}));
}

TEST_F(LotSettingsScreen, RefusedValuesFailedSavesAndCancellingChangeNothing) {
    for (const char* factor : {"0", "-1", "1,8x"}) {
        boxes.expect("El rinde debe ser");
        ui::enter("RindeKilosVivos", factor);
    }
    ui::enter("RindeKilosVivos", "2");
    boxes.expect("No existe el artículo");
    ui::enter("ART_CUERO_B", "X' OR ''='");
    ui::enter("ART_CUERO_B", "77");

    for (const char* table : {"X_KR_ARTICULOS", "TA_CONFIGURACION"}) {
        refuseUpdatesOf(table);
        boxes.expect("No se grabó la configuración");
        ui::click("cmdGuardar");
        allowWritesTo(table);
    }
    EXPECT_EQ(ui::text("ART_CUERO_B"), "77");
    ui::click("cmdCancelar");
    EXPECT_EQ(Cfg("ART_CUERO_B"), "CUEROB");
    EXPECT_TRUE(marked().empty());
}

} // namespace
