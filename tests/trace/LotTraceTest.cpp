#include "TracedPlant.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "support/Lookups.h"
#include "support/OpenedDocuments.h"
#include "support/WorkbookReader.h"
#include "trace/frmTrazabilidadTropas.h"

#include <QAbstractButton>

namespace {

class LotTrace : public TracedPlant {
protected:
    void SetUp() override {
        TracedPlant::SetUp();
        forms::showScreen<frmTrazabilidadTropas>();
    }

    void addLot(int number, int year, int sheet, bool dispatched) {
        exec("INSERT INTO X_KQ_TROPA (IdTropa, Anio, FechaDte, IdPlanillaMatanza) VALUES (?, ?, ?, ?)", number, year,
             QDate(year, 6, sheet), sheet);
        exec("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, NroRemito) VALUES (?, ?, ?, 'D', ?)",
             number, sheet, sheet, dispatched ? Value(kNote) : Value());
    }

    /// Searches, and gives each row as its lot number or its half, with "_" for an empty one.
    static QString search() {
        ui::click("cmdBuscar");
        QStringList outline;
        for (const std::vector<QString>& row : ui::rows("MSFlexGrid1"))
            outline << (row[2].isEmpty() && row[4].isEmpty() ? "_" : row[2] + row[4]);
        return outline.join(u' ');
    }
};

TEST_F(LotTrace, ALotIsTracedToNotesCustomersAndInvoicesAndExported) {
    lookups::pick("41");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("txtTropa"), "41");
    ASSERT_EQ(search(), "41 1D 1I 2D 3D _ _");

    const auto& grid = ui::find<FlexGrid>("MSFlexGrid1");
    EXPECT_EQ(grid.rowTexts(2).join(u'|'),
              "|||2025|1D|110,1|TNO|NOVILLO|FLETES SUR|000100000009R|06/03/2025|DON JOSE|A-55|07/03/2025");
    EXPECT_EQ(grid.rowTexts(5).join(u'|'), "|||2025|3D|100|TNO|NOVILLO||15||||");
    EXPECT_EQ(grid.CellBackColor(1, 13), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_NE(grid.CellBackColor(2, 13), grid.CellBackColor(1, 13));

    const OpenedDocuments opened;
    ui::click("cmdExcel");
    ASSERT_EQ(opened.targets().size(), 1);
    const WorkbookReader book(opened.targets().last());
    EXPECT_EQ(book.cell("B1").text, "N Tropa");
    EXPECT_EQ(book.cell("E3").number, 110.1);
    EXPECT_THAT(book.row(3).toStdString(), testing::HasSubstr("'DON JOSE'|'A-55'"));
}

TEST_F(LotTrace, EachLotIsListedOnceAndUnderItsOwnNumber) {
    exec("DELETE FROM X_KQ_TROPA");
    addLot(9, 2024, 1, false);
    addLot(41, 2025, 7, false);
    addLot(41, 2025, 8, true); // Its remnant.
    addLot(50, 2025, 9, false);
    addLot(50, 2026, 10, true);
    addLot(50, 2027, 11, true);
    EXPECT_EQ(search(), "_ 41 1D 1I 2D 3D 8D _ 50 10D _ 11D _ _");
}

TEST_F(LotTrace, FiltersNarrowTheListWhateverIsTypedInThem) {
    const QString all = "41 1D 1I 2D 3D _ _";
    const struct {
        const char* box;
        QString typed;
        QString listed;
    } cases[] = {
        {"txtTropa", "41 OR 1=1", all},
        {"txtTropa", "x41", "_"},
        {"txtONCA", " 88 ", "41 2D _ _"},
        {"txtONCA", "' OR ''='", "_ _"},
        {"txtCuenta", "11010001", "41 1D 1I 2D _ _"},
        {"txtCuenta", " 11010001", "_ _"},
        {"FECHA_DESDE", "5/3/25", "_"},
        {"FECHA_HASTA", "4/3/25", all},
        {"FECHA_HASTA", "3/3/25", "_"},
        {"FECHA_HASTA", "31/12/9999", all},
    };
    for (const auto& [box, typed, listed] : cases) {
        ui::fill(box, typed);
        EXPECT_EQ(search(), listed) << box << ' ' << typed;
        ui::fill(box, "");
    }

    ui::fill("txtTropa", QString(30, u'9'));
    boxes.expect("demasiado grande");
    EXPECT_EQ(search(), "_");
    ui::fill("FECHA_DESDE", "31/2/25");
    boxes.expect("formato de fecha");
    EXPECT_EQ(search(), "_");
}

TEST_F(LotTrace, TheAccountIsNamedOrRefusedAndF5ServesTheLastFilter) {
    exec("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('11010001', 'DON JOSE', 'CL')");
    exec("INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('11010001')");
    ui::click("txtCuenta");
    ui::press(Qt::Key_Tab);
    lookups::pick("DON JOSE");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("txtCuenta"), "11010001");
    EXPECT_EQ(ui::text("lblCuenta"), "DON JOSE");

    boxes.expect(" El Cliente indicado no existe!!");
    ui::enter("txtCuenta", "999");
    EXPECT_EQ(ui::text("lblCuenta"), "...");
    EXPECT_EQ(ui::focused(), "Cuenta");

    lookups::cancel();
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("txtCuenta"), "");
}

TEST_F(LotTrace, ARunningSearchCannotBeStartedAgainAndClosingStopsIt) {
    Form& screen = forms::screen<frmTrazabilidadTropas>();
    auto& button = ui::find<QAbstractButton>("cmdBuscar");
    bool interrupted = false;
    forms::later(&screen, [&] {
        interrupted = gCartel().isOpen();
        EXPECT_FALSE(button.isEnabled());
        EXPECT_FALSE(screen.close());
    });
    button.click();
    ui::settle();
    EXPECT_TRUE(interrupted);
    EXPECT_FALSE(ui::isOpen("frmTrazabilidadTropas"));
    EXPECT_FALSE(gCartel().isOpen());
}

} // namespace
