#include "TracedPlant.h"
#include "app/LabelKey.h"
#include "platform/forms/Dll_Display.h"
#include "trace/FrmTrazabilidadEtiqueta.h"

namespace {

class LabelTrace : public TracedPlant {
protected:
    void SetUp() override {
        TracedPlant::SetUp();
        for (const char* table : {"X_KQ_TROPA_CUARTEODESP", "X_KQ_TROPA_EMPAQUE", "X_KQ_TROPA_MENUDENCIAS"}) {
            exec("INSERT INTO ? (IdArticulo, FechaElaboracion, observaciones, secuencia, kg) "
                 "VALUES ('TLO', '20250308', 'SIN HUESO', 4, 21.5)",
                 sql::Raw{table});
        }
        forms::showScreen<FrmTrazabilidadEtiqueta>();
    }

    /// The detail, with "|" for its line ends.
    static QString detail() { return ui::text("TxtDetalle").replace(u'\n', u'|'); }
    static QString search(const QString& key) {
        ui::fill("TxtId", key);
        ui::click("CmdBuscar");
        return detail();
    }
};

TEST_F(LabelTrace, EachKindOfLabelResolvesTypedOrScanned) {
    const QString product = "Producto TLO  LOMO|Fecha Elaboracion 08/03/2025|";
    const QString lot = "IdTropa 41|Planilla Matanza 7|";
    const QString condemned =
        "Secuencia 3|KG D 100 KG I 0,5|*** DECOMISO ***CONGELADO Categoria TNO|Especie B|         NOVILLO|";
    const std::pair<QString, QString> labels[] = {
        {"M1", product + "Observaciones: SIN HUESO|Secuencia 4|KG D 21,5| MENUDENCIAS         |"},
        {"e1", product + "Secuencia 4|KG D 21,5| Empaque Secundario         |"},
        {" C001 ", product + "Observaciones: SIN HUESO|Secuencia 4|KG D 21,5| Cuarteo         |"},
        {"d1", lot + "Lado: d|Secuencia 1|KG D 110,1 KG I 112,2|Enfriado Categoria TNO|Especie B|         NOVILLO|"
                     "Fecha Faena 05/03/2025| |Remito 000100000009R 06/03/2025 DON JOSE|"},
        {"I2", lot + "Lado: I|Secuencia 2|KG D 90 KG I 1|Enfriado Categoria TVA|Especie B|         VACA|"
                     "Stock en planta |Fecha Faena 05/03/2025|"},
        {"D3", lot + "Lado: D|" + condemned + "Ord. Produccion 15|Fecha Faena 05/03/2025|Fecha Cuarteo |"},
        {"'3", lot + "Lado: '|" + condemned + "Remito |Fecha Faena |"},
    };
    // One after another, with no hand on the keyboard between them.
    for (const auto& [key, lines] : labels) {
        ui::type(key);
        ui::press(Qt::Key_Return);
        EXPECT_EQ(detail(), lines) << key;
    }
    for (const auto& [key, lines] : labels)
        EXPECT_EQ(search(key), lines) << key;
}

TEST_F(LabelTrace, EnterOnABlankKeyDoesNothingAndAScanMayFollowTheButton) {
    ui::enter(" ");
    EXPECT_EQ(ui::focused(), "TxtId");
    search("D1");
    ui::type("M1");
    ui::press(Qt::Key_Return);
    EXPECT_TRUE(detail().contains("MENUDENCIAS"));
    ui::press(Qt::Key_Escape);
    EXPECT_FALSE(ui::isOpen("FrmTrazabilidadEtiqueta"));
}

TEST_F(LabelTrace, AKeyWithoutARowIsSaidSoAndLeavesTheDetail) {
    const QString shown = search("D1");
    for (const char* key : {"D9", "D1,0", "D+1", "D 1", "D1 OR 1=1", "D4294967297"}) {
        // Nor does the waiting panel cover the detail behind the box.
        boxes.expect("Etiqueta inexistente!", Answer::None, [] { EXPECT_FALSE(gCartel().isOpen()); });
        EXPECT_EQ(search(key), shown) << key;
        boxes.verify();
    }
    // A product that is missing is not told: the detail stays.
    for (const char* key : {"M9", "E9", "C9"}) {
        EXPECT_EQ(search(key), shown) << key;
        EXPECT_FALSE(gCartel().isOpen()) << key;
    }
    boxes.expect("debe contener mas de 1 caracter");
    EXPECT_EQ(search(" D "), shown);
}

TEST_F(LabelTrace, AHalfsKeyIsBuiltFromItsLatestRows) {
    exec("INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza) VALUES (41, 8)");
    exec("INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia) VALUES (41, 7, 2)");
    ui::enter("tropa", "41 OR 1=1");
    EXPECT_EQ(ui::focused(), "tropa");
    ui::enter("41");
    EXPECT_EQ(ui::text("planilla"), "8");
    ui::enter("7");
    EXPECT_EQ(ui::text("garron"), "2");
    ui::press(Qt::Key_Return);
    ui::enter("i");
    EXPECT_EQ(ui::text("TxtId"), "i4");
    EXPECT_EQ(detail(), "");
    ui::press(Qt::Key_Return);
    EXPECT_TRUE(detail().startsWith("IdTropa 41|Planilla Matanza 7|Lado: i|Secuencia 2|"));

    // The packing station goes by the first row instead.
    EXPECT_EQ(obtieneClaveRomaneo(41, 7, 2, "I"), "I2");
    EXPECT_EQ(obtieneClaveRomaneo(41, 7, 9, "I"), "");
}

TEST_F(LabelTrace, TabbingPastABoxAgainUndoesNoCorrection) {
    ui::fill("tropa", "41");
    ui::press(Qt::Key_Tab);
    EXPECT_EQ(ui::text("planilla"), "7");
    ui::type("6");
    ui::click("tropa");
    ui::press(Qt::Key_Tab);
    EXPECT_EQ(ui::text("planilla"), "6");
}

} // namespace
