#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "support/PlantTest.h"
#include "widgets/FhOcx.h"
#include "widgets/MsgBoxTemporal.h"
#include "widgets/Tresvolim.h"
#include "widgets/clsMW.h"

#include <QElapsedTimer>
#include <QScrollBar>

using testing::ElementsAre;

namespace {

TEST(Periods, RunFromSundayAndOverWholeMonthsAndYears) {
    const QDate sunday(2025, 3, 30);
    const struct {
        const char* name;
        QDate today;
        DateRange days;
    } cases[] = {
        {"Semana Actual", sunday, {sunday, {2025, 4, 5}}},
        {"Semana Actual", {2025, 4, 5}, {sunday, {2025, 4, 5}}},
        {"Semana Proxima", {2025, 3, 26}, {sunday, {2025, 4, 5}}},
        {"Semana Pasada", sunday, {{2025, 3, 23}, {2025, 3, 29}}},
        {"Mes Actual", {2024, 2, 10}, {{2024, 2, 1}, {2024, 2, 29}}},
        {"Mes Pasado", {2025, 3, 31}, {{2025, 2, 1}, {2025, 2, 28}}},
        {"Mes Pasado", {2025, 1, 5}, {{2024, 12, 1}, {2024, 12, 31}}},
        {"AÑO PASADO", sunday, {{2024, 1, 1}, {2024, 12, 31}}},
    };
    for (const auto& [name, today, days] : cases)
        EXPECT_EQ(periodRange(name, today), days) << name;
}

class DateRangeTest : public testing::Test {
protected:
    DateRangeTest() {
        window.setLayout(forms::column({dates, forms::textBox("next")}));
        ui::activate(window);
    }

    Boxes boxes;
    Form window{"host", "Fechas"};
    FhOcx* dates = new FhOcx;
};

TEST_F(DateRangeTest, StartsEmptyAndFollowsThePeriod) {
    const DateRange always{{1990, 1, 1}, {2100, 12, 31}};
    EXPECT_EQ(ui::text("CmbComboFH"), "Fecha");
    EXPECT_EQ(dates->checkedRange(always), always);
    ui::choose("CmbComboFH", "Todo");
    EXPECT_EQ(ui::text("FECHA_DESDE"), "01/01/1980");
    EXPECT_EQ(dates->Fh_Hasta, "31/12/2220");
    EXPECT_THROW(dates->setComboText("Siglo"), Error);
}

TEST_F(DateRangeTest, EnterChecksABoxBeforeItMovesOn) {
    ui::enter("FECHA_HASTA", "10/03/2025");
    EXPECT_EQ(ui::focused(), "next") << "there is no from-date to compare with";
    ui::enter("FECHA_DESDE", "11/03/2025");
    for (const auto& [typed, message] : {std::pair{" ", "Debe ingresar una fecha!!!"},
                                         {"31/02/2025", "formato de fecha válido"},
                                         {"9/3/25", "no puede ser menor"}}) {
        boxes.expect(message);
        ui::enter(typed);
        EXPECT_EQ(ui::focused(), "FECHA_HASTA");
    }
    ui::enter("11/3/25");
    EXPECT_EQ(dates->checkedRange(), (DateRange{{2025, 3, 11}, {2025, 3, 11}}));
}

TEST_F(DateRangeTest, LeavingABoxStoresAnythingAndTheHostIsStopped) {
    ui::fill("FECHA_HASTA", "1' OR 1=1");
    ui::press(Qt::Key_Tab);
    EXPECT_EQ(dates->Fh_Hasta, "1' OR 1=1");
    boxes.expect("Debe ingresar un formato de fecha válido!!!");
    EXPECT_EQ(dates->checkedRange(), std::nullopt);
    EXPECT_EQ(ui::focused(), "FECHA_HASTA");
}

TEST(TimedBox, ReturnsOnlyWhenItsWaitHasRunOut) {
    FrmMsgBox box(Icon::Information);
    box.Mensaje = "Espere";
    box.Espera = 1;
    ui::whenShown("FrmMsgBox", [] {
        EXPECT_EQ(ui::text("LblMensaje"), "Espere");
        ui::press(Qt::Key_Return);
        EXPECT_FALSE(ui::isOpen("FrmMsgBox"));
    });
    QElapsedTimer clock;
    clock.start();
    box.run();
    EXPECT_GE(clock.elapsed(), 1000);

    ui::whenShown("FrmMsgBox", [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return box.isHidden(); })); });
    box.run();
}

void turnWheel(QWidget& widget, int delta) {
    QWheelEvent turn({}, {}, {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &turn);
}

TEST(MouseWheel, ScrollsOneLinePerEventAndOutlivesItsWindow) {
    Boxes boxes;
    clsMW wheel;
    FlexGrid grid("grid");
    grid.setRows(500);
    ui::activate(grid);
    ASSERT_TRUE(wheel.InitMouseWheel(&grid));
    boxes.expect("Window handle is already subclassed.");
    EXPECT_FALSE(wheel.InitMouseWheel(&grid));

    turnWheel(*grid.viewport(), -600);
    turnWheel(*grid.viewport(), -1);
    EXPECT_EQ(grid.TopRow(), 3);
    turnWheel(*grid.viewport(), 120);
    EXPECT_EQ(grid.TopRow(), 2);
}

TEST(MouseWheel, TheRelayCallsBeforeAndAfterTheWindow) {
    Boxes boxes;
    QScrollBar bar;
    clsMW relay;
    QList<int> seen;
    relay.ssc_Subclass(&bar, [&](QWidget&, QEvent&, clsMW::When) {
        seen << bar.value();
        return false;
    });
    relay.zAddMsg(&bar, QEvent::KeyPress, clsMW::BeforeAndAfter);
    QTest::keyClick(&bar, Qt::Key_Down);
    relay.zDelMsg(&bar, QEvent::KeyPress, clsMW::Before);
    QTest::keyClick(&bar, Qt::Key_Down);
    boxes.expect("Message &H6 not found in table");
    relay.zDelMsg(&bar, QEvent::KeyPress, clsMW::Before);
    relay.release(&bar);
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

struct CodeScreen : Form {
    static constexpr BoxSpec kBoxes[] = {{"Provincia", "ta_estados"}, {"Iva", "TA_CONDIVA"}, {"Zona", "ZONA"}};

    CodeScreen() : Form("host", "Códigos") {
        setLayout(forms::column({txtfields[0], txtfields[1], txtfields[2]}));
        closeOnEscape();
        txtfields.CampoValida = [this](BoundBox& box) {
            checked << box.text();
            return true;
        };
    }

    BoundBoxes txtfields{*this, kBoxes};
    Tresvolim* popup = new Tresvolim(*this, txtfields);
    QStringList checked;
};

using CodeSearchTest = PlantTest;

TEST_F(CodeSearchTest, TakesOverTheTypingAndHandsBackACode) {
    exec(
        "DELETE TA_ESTADOS; DELETE TA_CONDIVA; INSERT INTO TA_CONDIVA VALUES ('   1', 'Inscripto'), ('  11', 'Exento');"
        "INSERT INTO TA_ESTADOS VALUES ('   4', 'Salta'), ('   5', 'San Juan'), ('   6', 'Santa Fe')");
    CodeScreen screen;
    ui::activate(screen);

    ui::type("san");
    EXPECT_EQ(ui::rows("lstCodigos"), (ui::Rows{{"5", "San Juan"}, {"6", "Santa Fe"}}));
    ui::press(Qt::Key_Down);
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::focused(), "Iva");

    ui::type("1");
    EXPECT_EQ(screen.popup->Tabla(), "TA_CONDIVA");
    ui::press(Qt::Key_Return);
    EXPECT_THAT(screen.checked, ElementsAre("6", "1"));

    ui::type("9");
    EXPECT_FALSE(screen.popup->isVisible());

    screen.txtfields["Provincia"].setFocus();
    ui::type("x'");
    ui::press(Qt::Key_Escape);
    EXPECT_EQ(ui::focused(), "Provincia");
    EXPECT_EQ(ui::text("Provincia"), "6");
}

} // namespace
