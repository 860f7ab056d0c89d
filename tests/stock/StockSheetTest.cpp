#include "platform/forms/Dll_Display.h"
#include "stock/StockTest.h"
#include "support/Lookups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

using testing::ElementsAre;

namespace {

class StockSheetScreen : public CarcassSheetTest {
protected:
    /// The kilos of the card's items.
    static QString kilosListed() {
        QStringList kilos;
        for (const QString& item : load().filter("/202"))
            kilos << item.section(u'|', 9, 9);
        return kilos.join(u' ');
    }

    static QString shown() {
        QStringList names;
        for (const char* name : {"ChkTCP", "chkCSstock", "Frame1", "Zona", "nroRemito", "vendedor", "comprador"}) {
            if (ui::isVisible(name))
                names << name;
        }
        return names.join(u' ') + (ui::isEnabled("ChkCongelados") ? " ChkCongelados" : "");
    }

    /// Presses "Cargar", and runs `act` as soon as the load lets the event loop run.
    static void loadWhile(const std::function<void(Form&)>& act) {
        auto& sheet = dynamic_cast<Form&>(ui::front());
        QTimer::singleShot(0, &sheet, [&] { act(sheet); });
        ui::find<QAbstractButton>("cmCargarStock").click();
    }
};

TEST_F(StockSheetScreen, EachOptionShowsItsOwnFilters) {
    EXPECT_EQ(shown(), "ChkTCP Zona vendedor comprador ChkCongelados");
    const auto across = [](const char* name) { return ui::control(name).mapTo(&ui::front(), QPoint()).x(); };
    const int sellerAcross = across("vendedor");
    ui::click("ChkTCP");
    const std::pair<const char*, const char*> carcasses[] = {
        {kCard, "Zona nroRemito vendedor comprador ChkCongelados"},
        {kByBuyer, "chkCSstock nroRemito vendedor comprador"},
        {kSlaughter, "Frame1 comprador"},
        {kWeightClasses, "nroRemito vendedor comprador ChkCongelados"},
        {kBalances, "ChkTCP nroRemito vendedor comprador ChkCongelados"},
    };
    for (const auto& [option, expected] : carcasses) {
        ui::click(option);
        EXPECT_EQ(shown(), expected) << option;
    }
    EXPECT_FALSE(ui::find<QAbstractButton>("ChkTCP").isChecked());
    EXPECT_EQ(ui::text("categoria") + ui::text("lblCategoria"), "O...");

    stock::boxSheet().showModeless();
    EXPECT_EQ(shown(), "ChkTCP ChkCongelados");
    EXPECT_FALSE(ui::isVisible(kByBuyer) || ui::isVisible("cmbAnio"));
    ui::click(kCard);
    ui::click(kBalances);
    EXPECT_EQ(shown(), "nroRemito vendedor ChkCongelados");
    EXPECT_EQ(across("vendedor"), sellerAcross) << "the hidden filters keep their room";
}

/// Whether no window or frame around the control cuts it.
bool wholeInSight(const QWidget& control) {
    for (const QWidget* around = control.parentWidget(); around; around = around->parentWidget()) {
        if (!around->rect().contains(QRect(control.mapTo(around, QPoint()), control.size())))
            return false;
        if (around->isWindow())
            break;
    }
    return true;
}

/// Every choice and command shows its whole text, outside the filters that scroll; no list is narrower than it asks.
void expectWhole(const QWidget& sheet, const QScrollArea& filters, const std::string& at) {
    for (const QAbstractButton* choice : sheet.findChildren<QAbstractButton*>()) {
        if (!choice->isVisible())
            continue;
        const std::string name = at + " " + choice->objectName().toStdString();
        EXPECT_GE(choice->width(), choice->sizeHint().width()) << name;
        EXPECT_TRUE(wholeInSight(*choice)) << name;
        EXPECT_FALSE(filters.isAncestorOf(choice)) << name;
    }
    for (const QComboBox* list : sheet.findChildren<QComboBox*>()) {
        if (list->isVisible()) {
            EXPECT_GE(list->width(), list->sizeHint().width()) << at << list->objectName().toStdString();
        }
    }
}

TEST_F(StockSheetScreen, TheChoicesStayWholeOnASmallDesktopAtLargeScalesWhileTheFiltersScroll) {
    // A desktop of 1366 x 768 at 100, 125 and 150 %: a larger scale leaves fewer of the window's own pixels.
    constexpr QSize kDesktop(1366, 768);
    const std::pair<const char*, std::function<void()>> sheets[] = {
        {"halves", [] {}},
        {"quarters", [] { stock::quarterSheet().showModeless(); }},
        {"boxes", [] { stock::boxSheet().showModeless(); }}};
    for (const auto& [goods, open] : sheets) {
        open();
        QWidget& sheet = ui::front();
        auto& filters = ui::find<QScrollArea>("scrFiltros");
        for (const double scale : {1.0, 1.25, 1.5}) {
            const std::string at = std::string(goods) + " at " + std::to_string(scale);
            const QSize desktop = kDesktop / scale;
            sheet.setWindowState(Qt::WindowNoState);
            sheet.resize(desktop);
            ui::settle();
            EXPECT_LE(sheet.width(), desktop.width()) << at;
            // The boxes that go with some listings show only for them.
            for (const char* listing : {kByBuyer, kSlaughter, kBalances}) {
                if (ui::isVisible(listing))
                    ui::click(listing);
                expectWhole(sheet, filters, at + " " + listing);
            }
        }

        // At the largest scale the filters do not fit, and scroll to the one that gets the focus. So they do when the
        // window grows, as when it is maximized once shown.
        const QSize largest = sheet.size();
        ASSERT_GT(filters.widget()->minimumSizeHint().width(), filters.viewport()->width()) << goods;
        const auto inView = [&](const char* name) {
            const QWidget& control = ui::control(name);
            return filters.viewport()->rect().contains(
                QRect(control.mapTo(filters.viewport(), QPoint()), control.size()));
        };
        for (const char* name : {"idPlanilla", "txtFechas(0)", "idtropa"}) {
            ui::control(name).setFocus();
            ui::settle();
            EXPECT_TRUE(inView(name)) << goods << ' ' << name;
        }
        sheet.resize(sheet.minimumSizeHint().width(), largest.height());
        ui::control("txtFechas(0)").setFocus();
        ui::settle();
        sheet.resize(largest);
        ui::settle();
        EXPECT_TRUE(inView("txtFechas(0)")) << goods;
    }
}

TEST_F(StockSheetScreen, EachFilterNarrowsTheCard) {
    ui::click(kCard);
    const struct {
        const char* box;
        const char* typed;
        const char* kilos;
    } cases[] = {
        {"txtFechas(0)", "06/03/2025", "18,9 18,2 20 1200"},
        {"txtFechas(1)", "5/3/25", "100,5 101 80,25"},
        {"idtropa", " 42 ", "80,25"},
        {"idPlanilla", "8", "18,9 18,2 20 1200"},
        {"comprador", "027430", "100,5 101"},
        {"categoria", "o", "18,9 18,2 20"},
        {"vendedor", "V1", "100,5 101"},
        {"nroRemito", "R1", "100,5"},
        {"Zona", "SUR", "100,5 101"},
    };
    for (const auto& [box, typed, kilos] : cases) {
        ui::fill(box, typed);
        EXPECT_EQ(kilosListed(), kilos) << box;
        ui::fill(box, "");
    }
    setYear("2024");
    EXPECT_EQ(kilosListed(), "300");
    setYear("");
    ui::fill("Zona", "NORTE");
    ui::click("ChkCongelados");
    ui::click(kBalances);
    EXPECT_THAT(load().last(), HasText("|37,10|")) << "only the card has a zone";
    ui::click(kByBuyer);
    EXPECT_THAT(load().last(), HasText("1838,85")) << "the buyers' balances are not only of frozen halves";
}

TEST_F(StockSheetScreen, CodesAreLookedUpAndChecked) {
    setYear("2001");
    ui::click("idtropa");
    lookups::pick("42");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("idtropa") + ' ' + ui::text("cmbAnio") + ' ' + ui::focused(), "42 2025 categoria");

    lookups::pick("BOVINO");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("lblCategoria") + ' ' + ui::focused(), "BOVINO categoria");

    for (const auto& [box, cell, key] : {std::tuple{"idPlanilla", "7", "7"},
                                         {"comprador", "O'HARA", "A-1"},
                                         {"vendedor", "EL OMBU", "V2"},
                                         {"Zona", "SUR", "SUR"}}) {
        ui::click(box);
        lookups::pick(cell);
        ui::press(Qt::Key_F5);
        EXPECT_EQ(ui::text(box), key);
    }
    EXPECT_EQ(ui::text("lblComprador") + ' ' + ui::text("lblVendedor"), "O'HARA EL OMBU");
    ui::fill("vendedor", "V");
    EXPECT_EQ(ui::text("lblVendedor"), "...") << "the name of a code that is being typed";
    ui::type("2");

    boxes.expect(" El comprador indicado no existe!!");
    ui::enter("comprador", "NADIE");
    EXPECT_EQ(ui::text("lblComprador") + ui::focused(), "...comprador");
    ui::type("OTRO");
    boxes.expect(" El comprador indicado no existe!!");
    EXPECT_THAT(load(), ElementsAre("", HasText("STOCK"), "")) << "a refused value does not block the load";
}

TEST_F(StockSheetScreen, TypedTextNeverChangesAStatement) {
    for (const char* option : {kCard, kByBuyer}) {
        ui::click(option);
        ui::fill("nroRemito", "x'' OR 1=1 OR '");
        EXPECT_THAT(load().filter("NOVILLO"), ElementsAre()) << option;
    }
    exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = ? WHERE idTropa = 42", "'@Admin_?%1");
    ui::fill("nroRemito", "'@Admin_?%1");
    EXPECT_EQ(load().first(), "VQ|VAQUILLONA|||80,25 (0)");

    for (const auto& [box, typed, message] : {std::tuple{"idtropa", "1 OR 1=1", "número de tropa"},
                                              {"idPlanilla", "99999999999999999999", "número de planilla"},
                                              {"FECHA_HASTA", "31/02/2025", "formato de fecha válido"}}) {
        ui::fill(box, typed);
        boxes.expect(message);
        EXPECT_THAT(load().first(), HasText("VQ")) << "the last listing stays";
        EXPECT_EQ(ui::focused(), box);
        ui::fill(box, "");
    }
    setYear("2025'");
    boxes.expect("año válido");
    load();
}

TEST_F(StockSheetScreen, AFailedLoadIsReportedOnceAndLeavesTheScreenUsable) {
    exec("DROP VIEW VT_TROPA_STOCK; DROP TABLE X_KQ_TROPA_ROMANEO");
    for (const char* option : {kBalances, kCard, kByBuyer, kSlaughter}) {
        ui::click(option);
        boxes.expect("TROPA_");
        EXPECT_THAT(load().filter("TOT"), ElementsAre()) << option;
        boxes.verify();
        EXPECT_TRUE(!gCartel().isOpen() && grid().updatesEnabled() && ui::isEnabled("cmCargarStock")) << option;
    }
}

TEST_F(StockSheetScreen, ALoadRunsAloneAndStopsWhenCancelledOrClosed) {
    ui::click(kCard);
    loadWhile([](Form& sheet) {
        for (const char* command : {"cmCargarStock", "cmdExcel", kBalances})
            EXPECT_FALSE(sheet.findChild<QWidget*>(command)->isEnabled()) << command;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* cancel = window->findChild<QAbstractButton*>("CmdDisplayCancelar"))
                cancel->click();
        }
    });
    EXPECT_EQ(grid().Rows(), 1) << "no rows and no totals";
    EXPECT_THAT(load().last(), HasText("TOTAL FINAL"));

    loadWhile([](Form& sheet) { sheet.close(); });
    ui::settle();
    EXPECT_FALSE(ui::isOpen("frmTropaStock") || gCartel().isOpen());
}

} // namespace
