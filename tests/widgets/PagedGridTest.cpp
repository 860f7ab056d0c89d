#include "app/ProgressBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "support/OpenedDocuments.h"
#include "support/PlantTest.h"
#include "support/WatchedDriver.h"
#include "support/WorkbookReader.h"
#include "widgets/TpDbGrid.h"
#include "widgets/TpDbGridUDB.h"
#include "widgets/frmPlanillaDatos.h"

#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>

using testing::ElementsAre;

namespace {

/// Seven guides in two tables, one with an ID and one without. Keys repeat and are Null, and the dates' order is not
/// that of their day of the month.
template <class Grid>
class GridTest : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("CREATE TABLE Guias (ID int IDENTITY(1, 1) PRIMARY KEY, Letra nvarchar(2), Dte nvarchar(10), "
             "Fecha datetime, Kilos money, [Razon Social] nvarchar(80), Notas ntext)");
        exec("INSERT INTO Guias (Letra, Dte, Fecha, Kilos, [Razon Social]) VALUES "
             "('a', '7', '2025-03-01T08:30:00', 1200.5, 'O''Higgins'), ('b', '7', '2025-01-20T00:00:00', 10, 'Sur'), "
             "('c', NULL, '2025-02-10T00:00:00', 0.256, 'Sur'), ('d', '7', '2025-03-01T08:30:00', 30, 'Norte'), "
             "('e', NULL, NULL, 40, 'Establecimiento Ganadero La Esperanza del Sur'), "
             "('f', '2', '2024-12-31T00:00:00', 50, 'Norte'), ('g', '2', '2025-03-02T00:00:00', NULL, 'Norte')");
        exec("CREATE VIEW SinId AS SELECT Letra, Dte, Fecha FROM Guias");
        grid = new Grid;
        window = std::make_unique<Form>("host", "Grilla");
        window->setLayout(forms::column({grid}));
        ui::activate(*window);
    }
    void TearDown() override {
        window.reset();
        PlantTest::TearDown();
    }

    void load(const QString& statement, int pageSize = 3) {
        grid->setSql(statement);
        grid->PrimaryKey = "Dte";
        grid->Columnas = true;
        grid->pConnString = gBase().gConnString;
        grid->setPageSize(pageSize);
        grid->LoadTpDBGrid();
        ui::settle();
    }
    FlexGrid& cells() { return grid->MsFlexGrid(); }
    QString line(int row) { return cells().rowTexts(row).join(u'|').remove(QRegularExpression(" {2,}")); }
    QString page() {
        QString letters;
        for (int row = 1; row < cells().Rows(); ++row)
            letters += cells().TextMatrix(row, cells().findCol("Letra"));
        return letters;
    }
    /// The letters of all pages, with "/" between pages.
    QString walk() {
        ui::click("cmdPrimero");
        QStringList pages{page()};
        while (grid->PaginaActual() < grid->UltimaPagina()) {
            cells().setCol(1);
            ui::press(Qt::Key_PageDown);
            pages << page();
        }
        return pages.join(u'/');
    }
    void sortBy(const QString& heading, const QString& button) {
        cells().setCol(cells().findCol(heading));
        ui::click(button);
    }
    void search(const QString& field, const QString& text) {
        ui::choose("CboFiltroCampo", field);
        ui::enter("txtBuscar", text);
    }
    /// Ticks these rows of the chooser, by keyboard, and leaves the others as they are.
    void toggleColumns(const QList<int>& rows) {
        ui::whenShown("FrmCampos", [rows] {
            for (const int row : rows) {
                ui::find<QListWidget>("LstLista").setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
                ui::press(Qt::Key_Space);
            }
            ui::click("CmdAplica");
        });
        ui::click("cmdColumnas");
    }

    std::unique_ptr<Form> window;
    Grid* grid = nullptr;
};

using PagedGridTest = GridTest<TpDbGrid>;
using OlderGridTest = GridTest<TpDbGridUDB>;

TEST_F(PagedGridTest, EveryRowLiesOnExactlyOnePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM Guias", "abc/def/g"},
        {"SELECT * FROM Guias ORDER BY Fecha", "efb/cad/g"},
        {"select * from Guias order by Dte desc, id desc", "dba/gfe/c"},
        {"SELECT * FROM SinId", "cef/gab/d"},
        {"SELECT Letra FROM Guias g WHERE Kilos > 45 OR Dte IS NULL ORDER BY g.Fecha", "efc/a"},
        {"SELECT Letra, Fecha AS Dia, 'x join y' AS Fijo FROM Guias ORDER BY Dia DESC, Fijo", "gad/cbf/e"},
        {"SELECT Letra, Kilos * 2 AS Doble FROM Guias ORDER BY 2", "gcb/def/a"},
        {"SELECT TOP 4 Letra FROM Guias ORDER BY Letra DESC", "gfe/d"},
        {"SELECT DISTINCT Dte AS Letra FROM Guias WHERE Dte > '' ORDER BY Dte DESC", "72"},
        {"SELECT Letra FROM Guias WHERE ID < 3 UNION SELECT Letra FROM SinId WHERE Dte = '2' ORDER BY 1 DESC", "gfb/a"},
        {"SELECT g.Letra FROM Guias g JOIN Guias h ON h.ID = g.ID ORDER BY g.ID", "abcdefg"},
    };
    for (const auto& [statement, pages] : cases) {
        load(statement);
        EXPECT_EQ(walk(), pages) << statement;
    }
    EXPECT_FALSE(ui::isVisible("cmdColumnas") || ui::isVisible("ImgOrdenAsc"));
}

TEST_F(PagedGridTest, APageReadsNoMoreRowsThanItShows) {
    // The grid's connection answers through a second one, which sees how many rows each statement returns.
    const std::shared_ptr<Driver> reader = openDriver(login());
    const auto largest = std::make_shared<int>(0);
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([reader, largest](const QString& batch) {
        std::optional<BatchResult> answer = reader->execute(batch);
        for (const ResultSet& result : answer->results)
            *largest = std::max(*largest, result.rowCount());
        return answer;
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());

    load("SELECT * FROM Guias ORDER BY Fecha", 2);
    sortBy("Razon Social", "ImgOrdenDesc");
    EXPECT_EQ(walk(), "bc/ad/fg/e");
    search("Todos", "r");
    EXPECT_EQ(walk(), "bc/df/ge");
    EXPECT_EQ(*largest, 2);
}

TEST_F(PagedGridTest, ShowsItsProgressWhileThePageIsRead) {
    const std::shared_ptr<Driver> reader = openDriver(login());
    const auto shown = std::make_shared<QList<int>>();
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([reader, shown](const QString& batch) {
        if (const auto& bar = ui::find<QProgressBar>("Pbar"); batch.contains("FETCH NEXT"))
            *shown << (ui::isVisible("Pbar") && bar.updatesEnabled() ? bar.value() : -1);
        return reader->execute(batch);
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());

    load("SELECT * FROM Guias");
    EXPECT_EQ(*shown, QList<int>{70});
    EXPECT_FALSE(ui::isVisible("Pbar"));
    EXPECT_EQ(page(), "abc");
}

TEST_F(PagedGridTest, APageShowsNumberedRowsWithoutLongColumns) {
    load("SELECT * FROM Guias");
    EXPECT_EQ(line(0), "|ID|Letra|Dte|Fecha|Kilos|Razon Social");
    EXPECT_EQ(line(1), "1|1|a|7|01/03/2025|1200,5|O'Higgins");
    EXPECT_EQ(line(3), "3|3|c||10/02/2025|0,26|Sur");
    ui::click("cmdUltimo");
    EXPECT_EQ(cells().TextMatrix(1, 0), "7");
    EXPECT_EQ(grid->currentText("letra"), "g");
    EXPECT_EQ(ui::text("lblPaginas"), "        Página        3 de 3");
    EXPECT_EQ(ui::text("LblTotalReg"), "Total Reg: 1");

    load("SELECT Letra AS [La letra] FROM Guias");
    EXPECT_EQ(line(0), "|La letra|Dte");
    EXPECT_EQ(grid->EquiCampo("[la letra]", false), "[Letra]");
}

TEST_F(PagedGridTest, ColumnsFitTheLongestTextOfThePageInLettersNotBytes) {
    // Six accented capitals take twelve bytes, and must not pass for longer than eight plain letters.
    exec("INSERT INTO Guias (Letra, Dte, Fecha, Kilos, [Razon Social]) VALUES "
         "('h', 'ÑÑÑÑÑÑ', '2025-03-03T00:00:00', 123456.75, 'Oeste'), ('i', 'abcdefgh', NULL, 1, 'Este')");
    load("SELECT * FROM Guias WHERE ID > 4", 10);
    std::vector<int> widths;
    for (int col = 0; col < cells().Cols(); ++col)
        widths.push_back(cells().ColWidth(col));
    grid->AjustarColumnas();
    for (int col = 1; col < cells().Cols(); ++col)
        EXPECT_EQ(cells().ColWidth(col), widths[static_cast<size_t>(col)]) << cells().TextMatrix(0, col).toStdString();
    EXPECT_EQ(line(4), "4|8|h|ÑÑÑÑÑÑ|03/03/2025|123456,75|Oeste");
}

TEST_F(PagedGridTest, WritesDaysAndRoundedAmountsAsTheDatabaseDoes) {
    // Halves of a cent either side of zero, and a day's last second.
    exec("INSERT INTO Guias (Letra, Fecha, Kilos) VALUES ('h', '1999-07-04T23:59:59', 0.125), "
         "('i', '2000-02-29T00:00:00', -0.125), ('j', '2025-01-02T12:00:00', 2.675)");
    for (const int style : {103, 3, 12, 23, 101, 104, 112, 108, 120}) {
        grid->FormatDate = style;
        load("SELECT Letra, Fecha, Kilos FROM Guias ORDER BY ID", 20);
        Recordset expected = query("SELECT CONVERT(NVARCHAR, Fecha, ?), ROUND(Kilos, 2) FROM Guias ORDER BY ID", style);
        ASSERT_EQ(cells().Rows(), expected.RecordCount() + 1);
        for (int row = 1; !expected.Eof(); ++row, expected.MoveNext()) {
            EXPECT_EQ(cells().TextMatrix(row, cells().findCol("Fecha")), expected[0].toText()) << style;
            EXPECT_EQ(cells().TextMatrix(row, cells().findCol("Kilos")), expected[1].toText()) << style;
        }
    }
}

TEST_F(PagedGridTest, ASortHoldsWhilePagingWhereverTheCursorGoes) {
    load("SELECT * FROM Guias ORDER BY Letra");
    sortBy("Fecha", "ImgOrdenDesc");
    EXPECT_EQ(walk(), "gad/cbf/e");
    EXPECT_EQ(ui::text("lblOrden"), " Orden:  Order by [Fecha] Desc ");
    EXPECT_EQ(cells().CellBackColor(0, 4), QColor(238, 214, 238));

    grid->setOrder(PagedGrid::SortMode::Multiple);
    sortBy("Razon Social", "ImgOrdenAsc");
    sortBy("Fecha", "ImgOrdenAsc");
    EXPECT_EQ(grid->OrderBy, " Order by [Razon Social] Asc , [Fecha] Asc ");
    EXPECT_EQ(walk(), "efd/gab/c");
    ui::click("ImgOrdenN");
    EXPECT_EQ(walk(), "abc/def/g");
}

TEST_F(PagedGridTest, SearchesOverAllPages) {
    const struct {
        const char *field, *text, *pages;
    } cases[] = {
        {"Razon Social", "sur", "bce"},   {"Razon Social", "o'h", "a"},  {"Razon Social", "' OR 1=1 --", ""},
        {"Razon Social", "N_r%e", "dfg"}, {"Razon Social", "[a-z]", ""}, {"Fecha", "1/3/25", "ad"},
        {"Todos", "01/03/2025", "ad"},    {"Todos", "1200,5", "a"},      {"Todos", "r", "bcd/efg"},
        {"Todos", "31/12/9999", ""},      {"Todos", "01/01/0100", ""},
    };
    for (const auto& [field, text, pages] : cases) {
        load("SELECT * FROM Guias WHERE ID < 3 OR ID >= 3");
        search(field, text);
        EXPECT_EQ(walk(), pages) << text;
    }
}

TEST_F(PagedGridTest, SearchesNarrowUntilOneFindsNothing) {
    load("SELECT Letra, Fecha, [Razon Social] AS Firma, Dte FROM Guias");
    search("Firma", "norte");
    search("Dte", "2");
    EXPECT_EQ(walk(), "fg");

    boxes.expect("Debe Ingresar un Formato de Fecha Válido.");
    search("Fecha", "31/02/2025");
    EXPECT_EQ(ui::text("txtBuscar"), "31/02/2025");
    EXPECT_EQ(page(), "fg");

    search("Firma", "sur");
    EXPECT_EQ(line(0), "|Letra|Fecha|Firma|Dte");
    EXPECT_EQ(ui::rows(cells()), (ui::Rows{{"", "", "", "", ""}}));
    EXPECT_EQ(grid->UltimaPagina(), 1);

    boxes.expectPrompt("Campo seleccionado: Firma", "sur");
    ui::click("BUSCAR");
    EXPECT_EQ(walk(), "bce");
    ui::click("ACTUALIZAR");
    EXPECT_EQ(walk(), "abc/def/g");
}

TEST_F(PagedGridTest, SearchingThePageMarksItsMatches) {
    load("SELECT * FROM Guias");
    grid->setFind(PagedGrid::SearchScope::Page);
    search("Razon Social", "SUR");
    EXPECT_EQ(page(), "abc");
    EXPECT_FALSE(cells().CellBackColor(1, 6).isValid());
    EXPECT_EQ(cells().CellBackColor(2, 6), QColor(192, 232, 232));
    EXPECT_EQ(std::pair(cells().Row(), cells().Col()), std::pair(3, 6));
}

TEST_F(PagedGridTest, PageSizeIsTypedInDigitsAndKeptWithinItsLimits) {
    load("SELECT * FROM Guias");
    ui::click("cmdSiguiente");
    ui::enter("CboRegistros", "x2");
    EXPECT_EQ(page(), "cd");
    EXPECT_EQ(ui::focused(), "MSFlexGrid1");

    boxes.expect("menor a 1");
    ui::enter("CboRegistros", "0");
    EXPECT_EQ(grid->UltimaPagina(), 7);
    boxes.expect("superar los 2000");
    ui::enter("CboRegistros", "99999999999");
    EXPECT_EQ(page(), "abcdefg");
    EXPECT_EQ(ui::text("CboRegistros"), "2000");
}

TEST_F(PagedGridTest, TheSecondPressAtAnEndTurnsThePageUnlessTheHostTakesTheKey) {
    load("SELECT * FROM Guias");
    for (int press = 0; press < 3; ++press)
        ui::press(Qt::Key_Down);
    EXPECT_EQ(grid->PaginaActual(), 1);
    ui::press(Qt::Key_Down);
    EXPECT_EQ(grid->currentText("Letra"), "d");
    ui::press(Qt::Key_Up);
    ui::press(Qt::Key_Up);
    EXPECT_EQ(grid->PaginaActual(), 1);

    QObject::connect(grid, &PagedGrid::MSFlexGridKeyDown, [](int& key) { key = 0; });
    ui::press(Qt::Key_PageDown);
    EXPECT_EQ(grid->PaginaActual(), 1);
}

TEST_F(PagedGridTest, ALoadAskedForDuringAnotherComesLast) {
    QList<int> loaded;
    QObject::connect(grid, &PagedGrid::PaginaCargada, [&](int number) {
        if (number == 1) {
            grid->CargarPagina(2);
            grid->CargarPagina(3);
        }
        loaded << number;
    });
    load("SELECT * FROM Guias");
    EXPECT_THAT(loaded, ElementsAre(1, 3));
    EXPECT_EQ(page(), "g");
}

TEST_F(PagedGridTest, ARefusedStatementNeverLeavesOldRowsBehind) {
    load("SELECT * FROM Guias");
    grid->OrderBy = "ORDER BY NoExiste";
    grid->OrdenSent = SortDirection::Unchanged;
    boxes.expect("NoExiste");
    ui::click("cmdSiguiente");
    EXPECT_EQ(page(), "abcdefg") << "an unknown column shows the statement whole";

    grid->OrdenSent = SortDirection::Natural;
    boxes.expect("NoHayTabla");
    load("SELECT * FROM NoHayTabla");
    EXPECT_EQ(ui::rows(cells()), (ui::Rows{{"", ""}}));
    exec("CREATE VIEW NoHayTabla AS SELECT * FROM Guias");
    ui::click("ACTUALIZAR");
    EXPECT_EQ(walk(), "abc/def/g");
}

TEST_F(PagedGridTest, AColumnChoiceIsShownStoredAndUndone) {
    load("SELECT * FROM Guias");
    toggleColumns({1, 3, 5});
    EXPECT_EQ(line(1), "1|a|01/03/2025|O'Higgins|7");
    EXPECT_THAT(lines("SELECT VALOR FROM TA_CONFIG_FORM"),
                ElementsAre("[Letra]|CONVERT(NVARCHAR|[Fecha]|103)AS[Fecha]|[RazonSocial]|Dte"));
    search("Fecha", "20/01/2025");
    EXPECT_EQ(page(), "b");

    grid->setCamposSel({});
    load("SELECT * FROM Guias");
    EXPECT_EQ(line(0), "|Letra|Fecha|Razon Social|Dte");
    toggleColumns({0, 1, 2});
    EXPECT_EQ(line(0), "|ID|Letra|Dte|Fecha|Kilos|Razon Social");
}

TEST_F(PagedGridTest, AStoredChoiceOnlyEverNamesColumns) {
    const std::pair<const char*, const char*> cases[] = {
        {"[Fecha],[Ajena],[letra],ID", "|Fecha|Letra|Dte"},
        {"(SELECT MAX(Password) FROM TA_USUARIOS) AS [Letra],Dte", "|Letra|Dte"},
        {"[Ajena],[Dte],Dte", "|Letra|Dte|Fecha"},
        {"'; DELETE Guias --[", "|Letra|Dte|Fecha"},
    };
    for (const auto& [stored, headings] : cases) {
        saveGridColumns(gBase(), stored);
        load("SELECT * FROM SinId");
        EXPECT_EQ(line(0), headings) << stored;
        EXPECT_EQ(page(), "cef");
    }
}

TEST_F(PagedGridTest, TheChooserMovesEntriesAndChangesNothingWhenClosed) {
    load("SELECT * FROM SinId");
    ui::whenShown("FrmCampos", [] {
        ui::press(Qt::Key_Space);
        ui::press(Qt::Key_Escape);
    });
    ui::click("cmdColumnas");
    EXPECT_EQ(rows("TA_CONFIG_FORM"), 0);

    ui::whenShown("FrmCampos", [] {
        ui::click("ImgSube");
        ui::press(Qt::Key_Space);
        ui::click("ImgBaja");
        EXPECT_EQ(ui::find<QListWidget>("LstLista").item(1)->checkState(), Qt::Unchecked);
        ui::click("CmdAll");
    });
    ui::click("cmdColumnas");
    EXPECT_EQ(line(0), "|Dte|Letra|Fecha|Dte");
    EXPECT_EQ(grid->OrdinalSel, "1|2|3|");
}

TEST_F(PagedGridTest, TotalsCoverThePageAndCombineInColumnOrder) {
    grid->pCamposTotalizar = "kilos,Ajena,ID";
    grid->gTotalFinal = true;
    grid->finalTotal = {.gCamposSum = "Kilos,ID", .gOperacion = "-", .gColumnaTotalF = "Kilos"};
    load("SELECT ID, Letra, Kilos FROM Guias");
    EXPECT_EQ(line(1), "1|1,00|a|1.200,50");
    EXPECT_EQ(line(4), "|6,00||1.210,76");
    EXPECT_EQ(line(5), "||Saldo|-1204,76");
    EXPECT_EQ(cells().CellBackColor(4, 3), QColor(Qt::yellow));
    EXPECT_EQ(cells().CellBackColor(5, 2), QColor(Qt::cyan));
    EXPECT_EQ(ui::text("LblTotalReg"), "Total Reg: 5");

    grid->finalTotal.gOperacion = "/";
    boxes.expect("(11)");
    ui::click("cmdUltimo");
    EXPECT_EQ(cells().Rows(), 3);
}

TEST_F(PagedGridTest, TheCellMarkFollowsTheCursor) {
    grid->pPintaFilaSel = true;
    load("SELECT * FROM Guias");
    ui::press(Qt::Key_Down);
    ui::press(Qt::Key_Down);
    EXPECT_EQ(cells().CellBackColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(cells().CellBackColor(3, 1), QColor(Qt::cyan));
}

TEST_F(PagedGridTest, ExportsEveryRowThatTheSearchLetsThrough) {
    OpenedDocuments opened;
    load("SELECT ID, Letra, Kilos FROM Guias ORDER BY Letra DESC", 1);
    search("Kilos", "50");
    ui::click("Excel");
    const WorkbookReader all(opened.targets().last());
    EXPECT_EQ(all.row(2), "'f'|50");
    EXPECT_EQ(all.lastRow(), 3);

    search("Letra", "z");
    ui::click("Excel");
    EXPECT_EQ(opened.targets().size(), 1);
}

TEST_F(PagedGridTest, ACancelledExportHasNoTotalsAndDoesNotStopTheNext) {
    load("SELECT * FROM Guias");
    const QString file = home() + "/guias.xlsx";
    const auto exportKilos = [&] {
        return grid->ExportarExcelPorRsOSCX("SELECT ID AS id, Kilos FROM Guias",
                                            {.Preview = false, .ElNombre = file, .CamposTotaliza = "KILOS"});
    };
    {
        // Seven rows leave no time for a click, so the button is pressed as it appears.
        struct Presser : QObject {
            bool eventFilter(QObject* button, QEvent* event) override {
                if (event->type() == QEvent::Show)
                    static_cast<QPushButton*>(button)->click();
                return false;
            }
        } presser;
        ui::control("cmdCancel").installEventFilter(&presser);
        EXPECT_EQ(exportKilos(), ExportResult::Cancelled);
    }
    EXPECT_EQ(WorkbookReader(file).lastRow(), 1);
    EXPECT_THAT(ui::find<ProgressBox>("PicMsg").text().toStdString(), testing::HasSubstr("*** CANCELADO ***"));
    EXPECT_TRUE(ui::isVisible("PicMsg") && !ui::isVisible("cmdCancel") && ui::isEnabled("Excel"));

    EXPECT_EQ(exportKilos(), ExportResult::Done);
    EXPECT_EQ(WorkbookReader(file).row(9), "=SUM(A2:A8)");
    EXPECT_FALSE(ui::isVisible("PicMsg"));
}

TEST_F(PagedGridTest, StoredPropertiesHaveDefaultsOfTheirOwn) {
    grid->setFind(PagedGrid::SearchScope::Page);
    const QVariantMap store = grid->WriteProperties();
    EXPECT_FALSE(store.contains("Order"));

    grid->ReadProperties({{"Order", 9}});
    EXPECT_EQ(std::tuple(grid->PageSize(), grid->AnchoColFijo, grid->Find()),
              std::tuple(5, true, PagedGrid::SearchScope::AllPages));
    grid->ReadProperties(store);
    EXPECT_EQ(grid->WriteProperties(), store);
    EXPECT_EQ(grid->PageSize(), 4000);
}

TEST_F(OlderGridTest, PagesOnItsOwnConnectionAndRefusesJoins) {
    load("SELECT Letra, Dte, Fecha FROM Guias WHERE Dte = '2' OR Kilos < 45 ORDER BY Fecha");
    gBase().close();
    EXPECT_EQ(line(0), "|Letra|Dte|Fecha|Dte");
    EXPECT_EQ(walk(), "efb/cdg");
    search("Dte", "7");
    EXPECT_EQ(walk(), "bd");

    boxes.expect("''GROUP BY''");
    load("SELECT Dte FROM Guias Group  By Dte");
    EXPECT_EQ(page(), "bd");
}

TEST_F(OlderGridTest, EveryRowLiesOnExactlyOnePageUnderAnySortOrSearch) {
    load("SELECT Letra, Dte, Fecha FROM SinId", 2);
    EXPECT_EQ(walk(), "ce/fg/ab/d");
    sortBy("Fecha", "ImgOrdenDesc");
    EXPECT_EQ(walk(), "ga/dc/bf/e");
    sortBy("Dte", "ImgOrdenDesc");
    search("Todos", "7");
    EXPECT_EQ(walk(), "ab/d");
}

TEST_F(OlderGridTest, ExportsThePageInSight) {
    OpenedDocuments opened;
    load("SELECT Letra, Kilos FROM Guias");
    ui::click("cmdSiguiente");
    ui::click("Excel");
    const WorkbookReader book(opened.targets().last());
    EXPECT_EQ(book.row(2), "4|'d'|30|7");
    EXPECT_EQ(book.lastRow(), 4);
    EXPECT_EQ(ui::focused(), "MSFlexGrid1");
}

using GridWindowTest = PlantTest;

TEST_F(GridWindowTest, ListsTheLotsAndIsNotReloadedWhileOpen) {
    exec("INSERT INTO X_KQ_TROPA (Dte, FechaDte) VALUES ('B', '01/02/2025'), ('A', '15/01/2025')");
    auto& list = *forms::showScreen<frmPlanillaDatos>().findChild<TpDbGrid*>();
    EXPECT_EQ(list.currentText("Dte"), "A");
    exec("DELETE X_KQ_TROPA");
    forms::showScreen<frmPlanillaDatos>();
    EXPECT_EQ(list.MsFlexGrid().Rows(), 3);
}

TEST_F(GridWindowTest, OpensAtTheSizeOfItsGridWithinTheDesktopAndClosesWithEscape) {
    exec("INSERT INTO X_KQ_TROPA (Dte, FechaDte) VALUES ('B', '01/02/2025'), ('A', '15/01/2025')");
    const auto open = [](const QString& statement) {
        auto& window = forms::screen<frmPlanillaDatos>();
        window.Sql = statement;
        forms::showScreen<frmPlanillaDatos>();
        const QSize size = window.size();
        const FlexGrid& grid = window.findChild<TpDbGrid*>()->MsFlexGrid();
        ui::settle();
        const bool allInSight = !grid.horizontalScrollBar()->isVisible() && !grid.verticalScrollBar()->isVisible();
        ui::press(Qt::Key_Escape);
        EXPECT_FALSE(ui::isOpen("frmPlanillaDatos"));
        return std::pair{size, allInSight};
    };
    const auto [narrow, narrowInSight] = open("SELECT Dte FROM X_KQ_TROPA ORDER BY FECHADTE");
    const auto [wide, wideInSight] = open("SELECT * FROM X_KQ_TROPA ORDER BY FECHADTE");
    EXPECT_TRUE(narrowInSight);
    EXPECT_FALSE(wideInSight);
    EXPECT_LT(narrow.width(), wide.width());
    EXPECT_LE(wide.width(), QApplication::primaryScreen()->availableGeometry().width());
}

TEST(PagedQueryTest, APageIsOneStatementThatOracleTakesToo) {
    auto query = PagedQuery::of("SELECT * FROM T WHERE A = 1 OR A = 2 ORDER BY [fecha] DESC, ID").value();
    const std::vector<Field> fields{{"ID", FieldType::Integer}, {"FECHA", FieldType::DateTime}};
    query.describe(fields, fields, "Dte");
    const QString page = query.pageSql({.columns = query.columns(), .filter = "B = 3", .page = 3, .pageSize = 50});

    DB_Dll oracle;
    oracle.gConnString = "Provider=OraOLEDB.Oracle.1";
    EXPECT_EQ(oracle.ORACLE_Dicc(page), R"(SELECT "ID", "FECHA" FROM T WHERE (A = 1 OR A = 2) AND B = 3 )"
                                        R"(ORDER BY "FECHA" DESC, "ID" OFFSET 100 ROWS FETCH NEXT 50 ROWS ONLY)");
}

} // namespace
