#include "platform/forms/BoundScreen.h"
#include "platform/forms/Layout.h"
#include "platform/forms/UtilCampos.h"
#include "platform/forms/Utilidades.h"
#include "support/Boxes.h"
#include "support/Operator.h"

namespace {

constexpr BoxSpec kBoxes[] = {{"Fecha", "FECHA"}, {"Especie", "", 4}, {"Kilos"}, {"Oculto"}, {"Notas", "", 6, 0, 3}};

/// Refuses "mal", fails on "error", and sends the focus back to the date on "volver".
class Entry : public BoundScreen {
public:
    Entry() : BoundScreen("Entry", "Carga", kBoxes) {
        using namespace forms;
        setLayout(column({UtilTal1(), txtfields["Fecha"], txtfields["Kilos"], txtfields["Especie"],
                          button("CmdMas", "+", [this] { ++added; }), txtfields["Notas"],
                          cancelButton("CmdCancelar", "Cancelar", [this] { ++cancelled; })}));
        txtfields.keyPress = [](BoundBox& box, QChar typed) {
            return box.is("kilos") ? UtilCampos::FiltrarDecimal(box.text(), typed) : typed;
        };
    }
    using BoundScreen::txtfields;
    using BoundScreen::UtilTal1;

    QStringList checked;
    int added = 0;
    int cancelled = 0;

private:
    bool CampoValida(BoundBox& box) override {
        checked << box.DataField;
        if (box.value() == "error")
            throw Error(7, "Sin conexión");
        if (box.value() == "volver")
            txtfields["Fecha"].setFocus();
        return box.value() != "mal" || forms::refuse(box, "No existe");
    }
    QString lookUp(BoundBox& box) override { return Utilidades::ElegirFecha(box.text()); }
};

class BoundBoxesTest : public testing::Test {
protected:
    void SetUp() override { ui::activate(screen); }

    Boxes boxes;
    Entry screen;
};

TEST_F(BoundBoxesTest, KeysCheckEachBoxOnceAndFollowTheLayout) {
    ui::enter("1/2/25");
    EXPECT_EQ(ui::focused(), "Kilos");
    ui::type("10");
    ui::press(Qt::Key_Tab);
    EXPECT_EQ(ui::focused(), "Especie");
    ui::press(Qt::Key_Up);
    EXPECT_EQ(ui::focused(), "Kilos");
    ui::enter("volver");
    EXPECT_EQ(ui::focused(), "Fecha");
    EXPECT_EQ(screen.checked, (QStringList{"Fecha", "Kilos", "Especie", "Kilos"}));

    ui::enter("Especie", "B");
    EXPECT_EQ(screen.added, 0) << "Enter in a box presses no button";
    ui::press(Qt::Key_Return);
    EXPECT_EQ(screen.added, 1);
}

TEST_F(BoundBoxesTest, ARefusedBoxKeepsTheFocusAndStopsTheClick) {
    ui::fill("Especie", "mal");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        boxes.expect("No existe");
        ui::press(key);
        EXPECT_EQ(ui::focused(), "Especie");
    }
    boxes.expect("No existe");
    ui::click("CmdMas");
    EXPECT_EQ(screen.added, 0);
    EXPECT_EQ(ui::focused(), "Especie");

    ui::click("CmdCancelar");
    EXPECT_EQ(screen.cancelled, 1);

    ui::fill("Especie", "B");
    screen.checked.clear();
    ui::click("CmdMas");
    EXPECT_EQ(screen.checked, QStringList{"Especie"});
    EXPECT_EQ(screen.added, 1);
}

TEST_F(BoundBoxesTest, OnlyTheOperatorLeavingAFilledBoxChecksIt) {
    ui::fill("Especie", "mal");
    screen.txtfields["Kilos"].setFocus();
    ui::type("mal");
    Form other("Other", "Otra");
    ui::activate(other);
    other.close();
    ui::settle();
    screen.txtfields["Kilos"].setEnabled(false);
    ui::settle();
    EXPECT_EQ(screen.checked, QStringList());
}

TEST_F(BoundBoxesTest, AFailingCheckCanBeRetriedAndOtherwiseRefuses) {
    boxes.expect("Sin conexión", Answer::Retry);
    boxes.expect("Sin conexión", Answer::Abort);
    ui::enter("Kilos", "error");
    EXPECT_EQ(ui::focused(), "Kilos");
}

TEST_F(BoundBoxesTest, LimitsHoldForTypingButNeverCutAStoredText) {
    ui::fill("Especie", "ABCDEF");
    EXPECT_EQ(ui::text("Especie"), "ABCD");
    screen.txtfields["especie"].setText("BOVINO");
    ui::type("S");
    EXPECT_EQ(ui::text("Especie"), "BOVINO");

    ui::fill("Kilos", "1.5,2");
    EXPECT_EQ(ui::text("Kilos"), "1,52");

    ui::enter("Notas", "ab");
    ui::type("cdef");
    EXPECT_EQ(ui::text("Notas"), "ab\r\ncd");
}

TEST_F(BoundBoxesTest, TheLookupFillsTheCurrentBoxAsIfItWereTyped) {
    ui::type("28/2/24");
    ui::whenShown("frmElegirFecha", [] { ui::press(Qt::Key_Escape); });
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("Fecha"), "28/2/24");
    EXPECT_EQ(screen.checked, QStringList());

    ui::whenShown("frmElegirFecha", [] {
        ui::press(Qt::Key_Right);
        ui::press(Qt::Key_Return);
    });
    ui::click("CONSULTAR");
    EXPECT_EQ(ui::text("Fecha"), "29/02/2024");
    EXPECT_EQ(screen.checked, QStringList{"Fecha"});
    EXPECT_EQ(ui::focused(), "Kilos");
    EXPECT_FALSE(ui::isEnabled("CONSULTAR"));
}

TEST_F(BoundBoxesTest, TheKeyOfACommandThatIsOffDoesNothing) {
    screen.UtilTal1()->Habilita(UtilTal::Command::Cerrar, false);
    ui::press(Qt::Key_F10);
    EXPECT_TRUE(screen.isVisible());
    screen.UtilTal1()->Habilita(UtilTal::Command::Cerrar, true);
    ui::press(Qt::Key_F10);
    EXPECT_FALSE(screen.isVisible());
}

} // namespace
