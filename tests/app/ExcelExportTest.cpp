#include "app/ExcelExport.h"

#include "db/DB_Dll.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guards.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "support/Boxes.h"
#include "support/DatabaseTest.h"
#include "support/OpenedDocuments.h"
#include "support/Operator.h"
#include "support/WorkbookReader.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/// The exports' workbooks that are in the temporary folder now.
QStringList workbooksLeft() {
    return QDir::temp().entryList({os::programName() + "-*.xlsx"}, QDir::Files);
}

/// The banner's control of that name, when the banner is shown.
template <class Control>
Control* onBanner(const QString& name) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = window->findChild<Control*>(name); found && found->isVisible())
            return found;
    }
    return nullptr;
}

/// What the banner shows.
QString bannerLine() {
    const QLabel* line = onBanner<QLabel>("LblCtrol(2)");
    return line ? line->text() : QString();
}
int bannerBar() {
    const QProgressBar* bar = onBanner<QProgressBar>("PrgAvance");
    return bar ? bar->value() : -1;
}

/// Runs `act` once, as soon as the banner shows what `ready` looks for.
class WhenBanner : public QTimer {
public:
    WhenBanner(std::function<bool()> ready, std::function<void()> act) {
        connect(this, &QTimer::timeout, this, [this, ready = std::move(ready), act = std::move(act)] {
            if (ready()) {
                stop();
                act();
            }
        });
        start(1);
    }
};

/// A window that asks to be painted every few milliseconds, and counts the times that it was.
class Ticker : public QWidget {
public:
    Ticker() {
        resize(40, 40);
        show();
        m_asking.callOnTimeout(this, [this] { update(); });
        m_asking.start(2);
    }
    int paints = 0;

private:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
    QTimer m_asking;
};

class ExcelExport : public DatabaseTest {
protected:
    ExcelExport() {
        // A folder of the test's own, so that the workbooks that it finds there are its own.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        gBase().useSuiteLogin(kServer, kDatabase);
        gBase().OpenServerADODB();
        exec("CREATE TABLE T (ID int, Codigo nvarchar(900), Cabezas int, Kg decimal(18, 4), Rinde float, "
             "Alta datetime, FhUltimoCosto datetime)");
        exec("INSERT INTO T VALUES (1, '00123', 2, 1234.5, 0.5, ?, ?), (2, ' =1+1 ', 0, NULL, 1.25, ?, NULL), "
             "(3, NULL, 5, -4, NULL, NULL, NULL)",
             moment, moment, moment.date());
    }
    ~ExcelExport() override {
        for (const QString& path : opened.targets())
            QFile::remove(path);
        releaseBase();
        if (previousTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemporary);
    }

    WorkbookReader shown() const { return WorkbookReader(opened.targets().value(opened.targets().size() - 1)); }

    const QByteArray previousTemporary = qgetenv("TMPDIR");
    const QTemporaryDir temporary;
    const QDateTime moment{{2024, 3, 12}, {10, 30}};
    Boxes boxes;
    OpenedDocuments opened;
    FlexGrid grid{"grid"};
};

TEST_F(ExcelExport, AGridsTextsBecomeNumbersOnlyWhenNothingIsLost) {
    const std::pair<const char*, const char*> cases[] = {{" 1.234,50 ", "1234.5"},
                                                         {"-1.234.567", "-1234567"},
                                                         {"0", "0"},
                                                         {"0,05", "0.05"},
                                                         {",5", "0.5"},
                                                         {"1234567,891", "1234567.891"},
                                                         {"007", "'007'"},
                                                         {"1234567890123456", "'1234567890123456'"},
                                                         {"12.5", "'12.5'"},
                                                         {"12 kg", "'12 kg'"},
                                                         {"-", "'-'"},
                                                         {"=1+1", "'=1+1'"},
                                                         {"5/3/2024", "45356"},
                                                         {"05/03/24 12:00", "45356.5"},
                                                         {"1-2-3", "'1-2-3'"},
                                                         {"31/02/2024", "'31/02/2024'"},
                                                         {"Ñandú <&>", "'Ñandú <&>'"},
                                                         {"Tropa 41\nDT-e 0123", "'Tropa 41\nDT-e 0123'"},
                                                         {"B,NT,15,15\r\nB,TM,3,3", "'B,NT,15,15\nB,TM,3,3'"}};
    grid.reset(std::array{GridColumn{"Valor", 900}});
    for (const auto& [text, cell] : cases)
        grid.addRow({text});
    ExportaExcelHFlexGrid(grid);

    const WorkbookReader book = shown();
    for (int row = 2; const auto& [text, cell] : cases)
        EXPECT_EQ(book.row(row++), cell) << text;
    EXPECT_EQ(book.cell("A14").format, "dd/mm/yyyy");
    // As the grid shows them: two decimals and thousands, thousands alone, a count, decimals as they come.
    QStringList formats;
    for (const char* reference : {"A2", "A3", "A4", "A5", "A6", "A7"})
        formats << book.cell(reference).format;
    EXPECT_EQ(formats.join('|'), "#,##0.00|#,##0||#,##0.00||");
    EXPECT_TRUE(book.cell("A19").wraps && book.cell("A20").wraps);
    EXPECT_FALSE(book.cell("A18").wraps);
    EXPECT_FALSE(gCartel().isOpen());
}

TEST_F(ExcelExport, AGridsVisibleColumnsGoUnderTheTitles) {
    grid.reset(std::array<GridColumn, 4>{{{"Tropa", 900}, {"id", 50}, {"Fecha", 1800}, {"Nota", 30'000}}});
    grid.addRow({"41", "9", "05/03/2024", "x"});
    ExportaExcelHFlexGrid(grid, {"Stock", "Bovinos", {2}});

    const WorkbookReader book = shown();
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.row(1), "|'Stock'|'" + QDate::currentDate().toString("dd/MM") + "'");
    EXPECT_EQ(book.row(2), "'Bovinos'||");
    EXPECT_EQ(book.row(3), "'Tropa'|'Fecha'|'Nota'");
    EXPECT_EQ(book.row(4), "41|45356|'x'");
    EXPECT_EQ(book.cell("B4").format, "d/m/yyyy;@");
    EXPECT_EQ(book.cell("B1").colour, "FF0000");
    const auto heading = book.cell("C3");
    EXPECT_TRUE(heading.bold && heading.border && heading.fill == "0000FF" && heading.colour == "FFFFFF");
    EXPECT_NEAR(book.width(2), 20, 0.2);
    EXPECT_NEAR(book.width(3), 255, 0.2);

    ExportarGrillaUDBExcel(grid);
    EXPECT_LT(shown().width(3), 10);
}

TEST_F(ExcelExport, TheBannersCancelStopsTheExportAtAnyPointAndLeavesNoFile) {
    grid.reset(std::array{GridColumn{"Tropa", 900}, GridColumn{"Kg", 900}, GridColumn{"Nombre", 900}});
    for (int row = 0; row < 60'000; ++row)
        grid.addRow({QString::number(row), "1.110,75", "Comprador " + QString::number(row % 7)});
    const QStringList before = workbooksLeft();
    const auto pressCancel = [] { onBanner<QPushButton>("CmdDisplayCancelar")->click(); };
    const auto pressEscape = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    QWidget screen;
    screen.setFocusPolicy(Qt::StrongFocus);
    ui::activate(screen);
    screen.setFocus();

    const auto started = [] { return !bannerLine().isEmpty(); };
    const auto halfway = [] { return bannerBar() >= 500; };
    const auto finishing = [] { return bannerLine() == "Terminando la planilla"; };
    const std::tuple<const char*, std::function<bool()>, std::function<void()>> moments[] = {
        {"at once", started, pressCancel}, {"halfway", halfway, pressEscape}, {"finishing", finishing, pressCancel}};
    for (const auto& [moment, ready, press] : moments) {
        const WhenBanner cancel(ready, press);
        ExportaExcelHFlexGrid(grid);
        EXPECT_FALSE(cancel.isActive()) << moment << ": the banner never showed it";
        EXPECT_TRUE(opened.targets().isEmpty()) << moment;
        EXPECT_TRUE(QTest::qWaitFor([&] { return workbooksLeft() == before; })) << moment;
        EXPECT_FALSE(gCartel().isOpen()) << moment;
    }

    // Without a cancel, the screen kept painting while the rows were written and while the file was finished.
    const Ticker ticker;
    std::optional<int> paintsBeforeFinishing;
    const WhenBanner watch(finishing, [&] { paintsBeforeFinishing = ticker.paints; });
    ExportaExcelHFlexGrid(grid);
    ASSERT_TRUE(paintsBeforeFinishing);
    EXPECT_GT(ticker.paints, *paintsBeforeFinishing);
    EXPECT_EQ(shown().lastRow(), 60'001);

    QueryExport saved{.Preview = false, .ElNombre = home() + "/stock.xlsx"};
    const WhenBanner cancel(started, pressCancel);
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T", saved), ExportResult::Cancelled);
    EXPECT_FALSE(QFile::exists(saved.ElNombre));
}

TEST_F(ExcelExport, AListingTallerThanASheetIsRefusedBeforeARowOfItIsRead) {
    grid.reset(std::array{GridColumn{"Tropa", 900}});
    int read = 0;
    grid.setRowSource([&read](int number) {
        ++read;
        return GridRow{{QString::number(number)}};
    });
    // Under their headings, a sheet has room for this many rows.
    for (int row = 0; row < 1'048'575; ++row)
        grid.addSourceRow(row);
    {
        const WhenBanner cancel([&read] { return read > 0; },
                                [] { onBanner<QPushButton>("CmdDisplayCancelar")->click(); });
        ExportaExcelHFlexGrid(grid);
        EXPECT_FALSE(cancel.isActive()) << "the rows that fit were never written";
    }

    for (const GridExport& options : {GridExport{.Titulo = "Stock"}, GridExport{}}) {
        read = 0;
        boxes.expect("más filas o columnas de las que caben");
        ExportaExcelHFlexGrid(grid, options);
        EXPECT_EQ(read, 0) << options.Titulo.toStdString();
        grid.addSourceRow(grid.Rows());
    }
    EXPECT_TRUE(opened.targets().isEmpty());
    EXPECT_FALSE(gCartel().isOpen());
}

TEST_F(ExcelExport, ClosingTheScreenStopsItsExportAndLeavesNoFile) {
    Form screen("frmPrueba", "Prueba");
    auto* onScreen = new FlexGrid("MSFlexGrid1");
    onScreen->setParent(&screen);
    onScreen->reset(std::array{GridColumn{"Tropa", 900}, GridColumn{"Kg", 900}});
    for (int row = 0; row < 60'000; ++row)
        onScreen->addRow({QString::number(row), "1.110,75"});
    ui::activate(screen);
    const QStringList before = workbooksLeft();

    const auto halfway = [] { return bannerBar() >= 500; };
    const auto finishing = [] { return bannerLine() == "Terminando la planilla"; };
    for (const auto& [moment, ready] :
         {std::pair{"halfway", std::function<bool()>(halfway)}, {"finishing", finishing}}) {
        const WhenBanner close(ready, [&] { EXPECT_FALSE(screen.close()); });
        {
            const LongWork work(screen);
            ExportaExcelHFlexGrid(*onScreen);
        }
        EXPECT_FALSE(close.isActive()) << moment << ": the banner never showed it";
        EXPECT_TRUE(opened.targets().isEmpty()) << moment;
        EXPECT_TRUE(QTest::qWaitFor([&] { return workbooksLeft() == before; })) << moment;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); })) << moment;
        ui::activate(screen);
    }

    // A query's export, from the paged grid of a screen, stops the same way.
    exec("CREATE TABLE D (i int)");
    exec("INSERT INTO D VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    exec(
        "INSERT INTO T (ID, Codigo, Cabezas) SELECT 10 + a.i + 10 * b.i + 100 * c.i + 1000 * d.i + 10000 * e.i, 'x', 1 "
        "FROM D a, D b, D c, D d, D e");
    const WhenBanner close(halfway, [&] { EXPECT_FALSE(screen.close()); });
    {
        const LongWork work(screen);
        EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T", {.screen = onScreen}), ExportResult::Cancelled);
    }
    EXPECT_TRUE(opened.targets().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return workbooksLeft() == before; }));
}

TEST_F(ExcelExport, AQueryKeepsItsTypesAndGetsItsTotals) {
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T", {.CamposTotaliza = "Kg,Rinde, Cabezas,ID"}), ExportResult::Done);

    const WorkbookReader book = shown();
    EXPECT_EQ(book.row(1), "'Codigo'|'Cabezas'|'Kg'|'Rinde'|'Alta'|'FhUltimoCosto'");
    EXPECT_EQ(book.row(2), "'00123'|2|1234.5|0.5|45363.4375|45363");
    EXPECT_EQ(book.row(3), "'=1+1'|0||1.25|45363|");
    EXPECT_EQ(book.row(5), "||=SUM(C2:C4)|=SUM(D2:D4)||");
    EXPECT_EQ(book.cell("C5").number, 1230.5);
    EXPECT_TRUE(book.cell("C5").bold);
    QStringList formats;
    for (const char* reference : {"A2", "B2", "C2", "E2", "E3", "F2"})
        formats << book.cell(reference).format;
    EXPECT_EQ(formats.join('|'), "@||#,##0.00|hh:mm:ss|dd/mm/yyyy|dd/mm/yyyy");
    EXPECT_EQ(book.cell("C2").fill + '|' + book.cell("C3").fill + '|' + book.cell("C4").fill, "|C0C0C0|");
    EXPECT_GT(book.width(6), 13);
}

TEST_F(ExcelExport, TotalsGoBeyondTheListOfLetters) {
    ExportarExcelPorRS("SELECT " + QString("Codigo, ").repeated(52) + "Kg FROM T",
                       {.ElTitulo = "Kilos", .CamposTotaliza = "KG", .fieldNames = Qt::CaseInsensitive});
    const WorkbookReader book = shown();
    EXPECT_EQ(book.cell("BA6").text, "SUM(BA3:BA5)");
    EXPECT_NEAR(book.width(1), 10, 0.2);
    EXPECT_GT(book.width(53), QString("1,234.50").size());
    EXPECT_EQ(LetraColumnaExcel(25) + LetraColumnaExcel(51) + LetraColumnaExcel(52) + LetraColumnaExcel(-1), "ZAZ");
}

TEST_F(ExcelExport, AFileIsReplacedOnlyByAWrittenWorkbook) {
    QueryExport options{.Preview = false, .ElNombre = home() + "/stock.xlsx", .CamposTotaliza = "Kg"};
    os::replaceTextFile(options.ElNombre, "anterior");
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T WHERE ID = 0", options), ExportResult::NoRows);
    boxes.expect("AbrirRecordset");
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM Ninguna", options), ExportResult::Failed);
    EXPECT_EQ(os::readTextFile(options.ElNombre), "anterior");

    options.PicMsg = [](double, const QString& text) { return text != " Leidos: 3 DE 3 Avance: "; };
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T", options), ExportResult::Cancelled);
    EXPECT_EQ(WorkbookReader(options.ElNombre).lastRow(), 3);
    EXPECT_TRUE(opened.targets().isEmpty());
}

TEST_F(ExcelExport, AWorkbookThatCannotBeSavedOrShownIsReported) {
    boxes.expect("ninguna/stock.xlsx");
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T", {.Preview = false, .ElNombre = home() + "/ninguna/stock.xlsx"}),
              ExportResult::Failed);

    opened.refuse();
    boxes.expect("No se pudo abrir la planilla");
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM T"), ExportResult::Failed);
    EXPECT_THAT(boxes.last().text, HasText(opened.targets().value(0)));
    EXPECT_EQ(shown().lastRow(), 4);

    // A desktop whose opener starts but finds no program for the workbook.
    const QTemporaryDir desktop;
    QFile opener(desktop.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(desktop.path()) + ':' + path);
    const UtilSistema::Opener recording = UtilSistema::setOpener({});
    const QStringList before = workbooksLeft();
    const size_t boxesBefore = boxes.shown().size();
    boxes.expect("No se pudo abrir la planilla");
    grid.reset(std::array{GridColumn{"Tropa", 900}});
    grid.addRow({"41"});
    ExportaExcelHFlexGrid(grid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() > boxesBefore; }, 10'000));
    UtilSistema::setOpener(recording);
    qputenv("PATH", path);

    QStringList left = workbooksLeft();
    left.removeIf([&](const QString& name) { return before.contains(name); });
    ASSERT_EQ(left.size(), 1);
    const QString kept = QDir::temp().filePath(left.first());
    EXPECT_THAT(boxes.last().text, HasText(kept));
    EXPECT_EQ(WorkbookReader(kept).row(2), "41");
    QFile::remove(kept);
}

} // namespace
