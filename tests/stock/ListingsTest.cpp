#include "stock/Listings.h"
#include "app/ExcelExport.h"
#include "platform/text/Regional.h"
#include "stock/GridLayouts.h"
#include "stock/Queries.h"
#include "stock/StockTest.h"
#include "support/OpenedDocuments.h"
#include "support/WorkbookReader.h"

#include <QRegularExpression>

using testing::ElementsAre;

namespace {

/// The balances begin below an empty row, the stamp and another empty row.
constexpr int kBelowStamp = 4;

using CarcassListings = CarcassSheetTest;

/// The balances and weight classes of halves read the halves' table unless a filter needs their view; both give the
/// same rows. A server may hold identifiers case-sensitive, so the table's columns are spelled as it declares them.
void expectTheViewsRows(Connection& connection, const std::vector<stock::Filters>& filters) {
    const Recordset table = connection.query("SELECT * FROM X_KQ_TROPA_STOCK WHERE 1 = 0");
    QStringList declared;
    for (const Field& field : table.Fields())
        declared << field.Name;
    const QRegularExpression own(R"(FROM \(SELECT ([^()]*) FROM X_KQ_TROPA_STOCK\) s WHERE)");
    for (const stock::Filters& each : filters) {
        const stock::StockQueries statements(stock::Goods::Carcasses, each, {});
        for (const QString& statement : {statements.balances(), statements.weightClasses()}) {
            const QRegularExpressionMatch read = own.match(statement);
            ASSERT_TRUE(read.hasMatch()) << statement.toStdString();
            for (const QString& column : read.captured(1).split(", "))
                EXPECT_TRUE(declared.contains(column.section(' ', 0, 0))) << column.toStdString();
            const QStringList rows = DatabaseTest::linesOf(connection.query(statement));
            EXPECT_FALSE(rows.isEmpty()) << statement.toStdString();
            EXPECT_EQ(rows, DatabaseTest::linesOf(connection.query(
                                QString(statement).replace(read.captured(0), "FROM VT_TROPA_STOCK WHERE"))))
                << statement.toStdString();
        }
    }
}

/// Every cell of the sheet, with its kind, value and format, and the columns' widths.
std::string cellsOf(const WorkbookReader& book, int columns) {
    QStringList cells;
    for (int column = 1; column <= columns; ++column)
        cells << QString("width %1").arg(book.width(column));
    for (int row = 1; row <= book.lastRow(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QString reference = QChar(u'A' + column) + QString::number(row);
            const WorkbookReader::Cell cell = book.cell(reference);
            cells << QString("%1 %2 '%3' %4 %5")
                         .arg(reference)
                         .arg(static_cast<int>(cell.kind))
                         .arg(cell.text)
                         .arg(cell.number, 0, 'g', 17)
                         .arg(cell.format);
        }
    }
    return cells.join('\n').toStdString();
}

/// The card hands its codes' numbers and its days to the export, which writes the same cells as it wrote when it read
/// them back from the grid's texts, beside the card's own counts and kilos.
void expectTheCellsOfItsTexts(const FlexGrid& grid, const WorkbookReader& exported) {
    constexpr std::array kCardsOwn{stock::wide::Halves, stock::wide::Kilos, stock::wide::KilosOut,
                                   stock::wide::KilosInStore};
    const std::vector<CellNumber> first = grid.rowCells(1).numbers;
    ASSERT_TRUE(std::ranges::any_of(first, [](const CellNumber& n) { return n.shown == CellNumber::Shown::Day; }));
    FlexGrid texts("texts");
    texts.setCols(grid.Cols());
    texts.setRows(grid.Rows());
    for (int col = 0; col < grid.Cols(); ++col) {
        texts.setColWidth(col, grid.ColWidth(col));
        texts.setCodeColumn(col, grid.isCodeColumn(col));
    }
    for (int row = 0; row < grid.Rows(); ++row) {
        const GridRow cells = grid.rowCells(row);
        for (int col = 0; col < grid.Cols(); ++col)
            texts.setTextMatrix(row, col, cells.texts.value(col));
        for (const CellNumber& number : cells.numbers) {
            if (std::ranges::find(kCardsOwn, number.column) != kCardsOwn.end())
                texts.setCellNumber(row, number.column, number.value, number.shown);
        }
    }
    const OpenedDocuments opened;
    ExportaExcelHFlexGrid(texts);
    EXPECT_EQ(cellsOf(exported, grid.Cols()), cellsOf(WorkbookReader(opened.targets().value(0)), grid.Cols()));
}

TEST_F(CarcassListings, TheHalvesOwnTableGivesTheRowsOfTheirView) {
    exec("INSERT INTO X_KQ_TROPA_STOCK (idPlanilla, idTropa, secuencia, categoria, comprador, kg, fecha, CONGELADO) "
         "VALUES (8, 44, 5, ' CO', 'A-1', 20.4, '2025-03-07T00:00:00', 1), "
         "(8, 44, 6, 'CO', 'A-1', 19, '2025-03-04T23:59:59.997', 0)");
    const DateRange days{QDate(2025, 3, 5), QDate(2025, 3, 6)};
    expectTheViewsRows(connection(), {{.dates = days},
                                      {.dates = days, .frozenOnly = true},
                                      {.dates = days, .lot = 44, .buyer = "A-1"},
                                      {.dates = days, .sheet = 7},
                                      {.dates = days, .buyer = "027430"}});
}

TEST_F(CarcassListings, TheCardClosesEachRunOfACategoryAndIsExported) {
    ui::click(kCard);
    EXPECT_THAT(
        load(),
        ElementsAre("7|41|2025|027430|BELMOR SA|NO|NOVILLO|1|1|100,5||05/03/2025|R1|07/03/2025|SUR|100,5||0",
                    "7|41|2025|027430|BELMOR SA|no|NOVILLO|2|1|101||05/03/2025|||SUR||101|0",
                    "|||||||||201,5|||||||101", "||||TOTAL ENTRADAS||||2|201,5", "||||TOTAL SALIDAS||||-1|-100,5",
                    "||||TOTAL SALDO||||1|101", "",
                    "7|42|2025|A-1|O'HARA|VQ|VAQUILLONA|3|1|80,25||05/03/2025|C9|||80,25||0", "|||||||||80,25|||||||0",
                    "||||TOTAL ENTRADAS||||1|80,25", "||||TOTAL SALIDAS||||-1|-80,25", "||||TOTAL SALDO||||0|0", "",
                    "8|44|2025|A-1|O'HARA|CO|CORDERO|1|1|18,9||06/03/2025|||||18,9|1",
                    "8|44|2025|A-1|O'HARA|CO|CORDERO|2|1|18,2||06/03/2025|||||18,2|1",
                    "8|44|2025|A-1|O'HARA|CO|CORDERO|3|1|20||06/03/2025|||||20|0", "|||||||||57,1|||||||57,1",
                    "||||TOTAL ENTRADAS||||3|57,1", "||||TOTAL SALIDAS||||0|0", "||||TOTAL SALDO||||3|57,1", "",
                    "8|43|2025|A-1|O'HARA|NO|NOVILLO|1|1|1200||06/03/2025|||||1200|0", "|||||||||1200|||||||1200",
                    "||||TOTAL ENTRADAS||||1|1200", "||||TOTAL SALIDAS||||0|0", "||||TOTAL SALDO||||1|1200", "",
                    "||||*** TOTAL FINAL ENTRADAS ***||||7|1538,85", "||||*** TOTAL FINAL SALIDAS ***||||-2|-180,75",
                    "||||*** TOTAL FINAL  ***||||5|1.358,10|0"));
    EXPECT_EQ(grid().CellBackColor(1, 16), QColor(255, 0, 0));
    EXPECT_FALSE(grid().CellBackColor(1, 17).isValid());
    EXPECT_EQ(grid().CellBackColor(2, 17), QColor(0, 255, 0));
    EXPECT_EQ(grid().CellBackColor(3, 18), QColor(224, 224, 224));
    EXPECT_TRUE(grid().CellFontBold(4, 10) && !grid().CellFontBold(4, 9));

    const OpenedDocuments opened;
    ui::click("cmdExcel");
    const WorkbookReader book(opened.targets().value(0));
    EXPECT_THAT(book.row(1), HasText("'1/2 RES'|'KG'|'FECHA'"));
    EXPECT_THAT(book.row(2), HasText("7|41|2025|'027430'|'BELMOR SA'|'NO'|'NOVILLO'|1|1|100.5|"));
    EXPECT_EQ(book.cell("J31").number, 1358.1);
    EXPECT_EQ(book.cell("J31").format + '|' + book.cell("I31").format + '|' + book.cell("J2").format, "#,##0.00||");
    expectTheCellsOfItsTexts(grid(), book);
}

TEST_F(CarcassListings, ABlankCategoryIsARunLikeAnyOther) {
    exec("UPDATE X_KQ_TROPA_STOCK SET categoria = NULL WHERE idTropa IN (42, 44)");
    exec("DELETE FROM X_KQ_TROPA_STOCK WHERE idTropa = 43");
    ui::click(kCard);
    const QStringList card = load();
    EXPECT_THAT(card.filter("|TOTAL ENTRADAS"),
                ElementsAre(HasText("|1|80,25"), HasText("|2|201,5"), HasText("|3|57,1")));
    EXPECT_EQ(card.last(), "||||*** TOTAL FINAL  ***||||4|158,10|0");

    ui::click(kBalances);
    EXPECT_THAT(load(kBelowStamp).mid(0, 5),
                ElementsAre("Especie", "44||20|1|No", "Especie", "44||37,1|2|Si", "|SubTot|57,10|3,00|2,00"));
}

TEST_F(CarcassListings, BalancesComeInBlocksBySpeciesOrInDetail) {
    EXPECT_THAT(load(kBelowStamp),
                ElementsAre("Especie|B", "41|no|101|1|No", "43|NO|1200|1|No", "B|SubTot|1.301,00|2,00|0,00", "",
                            "Especie|O", "44|CO|20|1|No", "44|CO|37,1|2|Si", "O|SubTot|57,10|3,00|2,00", "",
                            "**|TOT|1.358,10|5,00|2,00"));
    EXPECT_EQ(shownHeadings(), "IDTROPA|CATEGORIA|KG|BULTOS|Congelado");
    EXPECT_THAT(line(2).toStdString(), testing::MatchesRegex(R"(\*\*\|STOCK\|../../....\|..:..)"));
    EXPECT_EQ(grid().CellBackColor(2, 0), QColor(211, 211, 211));
    EXPECT_EQ(grid().CellBackColor(3, 5), Qt::white);

    ui::click("ChkTCP");
    EXPECT_THAT(load(), ElementsAre("7|41|2025|027430|BELMOR SA|no|NOVILLO|||101|1|05/03/2025||||||0",
                                    "8|43|2025|A-1|O'HARA|NO|NOVILLO|||1200|1|06/03/2025||||||0",
                                    "8|44|2025|A-1|O'HARA|CO|CORDERO|||20|1|06/03/2025||||||0",
                                    "8|44|2025|A-1|O'HARA|CO|CORDERO|||37,1|2|06/03/2025||||||1", "",
                                    "||||*** TOTAL FINAL  ***||||4|1.358,10|5"));
    EXPECT_EQ(shownHeadings(),
              "IDPLANILLA|IDTROPA|AÑO|COMPRADOR|NOMBRE|CATEGORIA|DESCRIPCION|KG|BULTOS|FECHA||CONGELADO");
}

TEST_F(CarcassListings, EachWeightClassCountsAHalfOnceWhateverTheYear) {
    setYear("2001");
    ui::click(kWeightClasses);
    EXPECT_THAT(load(kBelowStamp), ElementsAre("Especie|O", "44|CO|37,1|2|Si|2", "O|SubTot|37,10|2,00|2,00", "",
                                               "**|TOT|37,10|2,00|2,00|2,00"));

    ui::click("ChkCongelados");
    ui::enter("vendedor", "V2");
    EXPECT_THAT(load(kBelowStamp), ElementsAre("Especie|O", "44|CO|20|1|No||1", "44|CO|37,1|2|Si|2",
                                               "O|SubTot|57,10|3,00|2,00", "", "**|TOT|57,10|3,00|2,00|2,00|1,00"));
    EXPECT_EQ(shownHeadings(), "IDTROPA|CATEGORIA|KG|BULTOS|Congelado|18|20");
}

TEST_F(CarcassListings, AClassOnTwoBalanceRowsIsTotalledOverBoth) {
    exec("INSERT INTO X_KQ_TROPA_STOCK (idPlanilla, idTropa, secuencia, categoria, comprador, kg, fecha, CONGELADO) "
         "VALUES (8, 44, 5, 'CO', 'A-1', 20.4, '2025-03-06T09:00:00', 1)");
    setYear("2001");
    ui::click(kWeightClasses);
    ui::click("ChkCongelados");
    ui::enter("vendedor", "V2");
    EXPECT_THAT(load(kBelowStamp), ElementsAre("Especie|O", "44|CO|20|1|No||1", "44|CO|57,5|3|Si|2|1",
                                               "O|SubTot|77,50|4,00|3,00", "", "**|TOT|77,50|4,00|3,00|2,00|2,00"));
}

TEST_F(CarcassListings, BuyersGetAllTheirKilosBesideThePiecesThatAreLeft) {
    ui::click(kByBuyer);
    ui::click("chkCSstock");
    EXPECT_THAT(load(), ElementsAre("CO|CORDERO||0,00 (0)|57,10 (3)", "NO|NOVILLO||201,50 (1)|1200,00 (1)",
                                    "VQ|VAQUILLONA||0,00 (0)|80,25 (0)", "",
                                    "|TOTAL ***|0,00 (0)|201,50 (1)|1337,35 (4)|*** TOTAL ENTRADAS : 1538,85 (5)"));
    EXPECT_EQ(shownHeadings(), "CATEGORIA|DESCRIPCION|027430 - BELMOR SA|A-1 - O'HARA|");

    ui::enter("comprador", "027430");
    EXPECT_THAT(load(0), ElementsAre("CATEGORIA|DESCRIPCION|027430 - BELMOR SA", "NO|NOVILLO|201,50 (1)", "",
                                     "|TOTAL ***|201,50 (1)|*** TOTAL ENTRADAS : 201,5 (1)"));

    setYear("2001");
    EXPECT_THAT(load(), ElementsAre("", HasText("0,00 (0)|*** TOTAL ENTRADAS : 0 (0)")));
    EXPECT_EQ(shownHeadings(), "IDPLANILLA|IDTROPA|");
}

TEST_F(CarcassListings, TheSlaughterSheetAddsUpWhatWasWeighedByBuyerGroup) {
    ui::click(kSlaughter);
    ui::fill("txtFechas(0)", "05/03/2025");
    ui::fill("txtFechas(1)", "06/03/2025");
    const auto none = [](const char* label) { return label + QString("||0,00|||0,00||0|0,00"); };
    EXPECT_THAT(load(), ElementsAre("05/03/2025|41|2025|BELMOR SA|G1|3|1000,00|530,00|271,50||2|251,50",
                                    "|42|2025|O'HARA|G2|1|500,50|265,26|80,25||||1|80,25",
                                    "06/03/2025|43|2025|||0|0,00|0,00|0,00", "", "", "||BELMOR|||CARNICEROS|||TOTAL",
                                    "|CAB|KC||CAB|KC", "NOV|2|251,50|||0,00||2|251,50", "VQ||0,00||1|80,25||1|80,25",
                                    none("NT"), none("VC"), none("TM"), none("TH"), none("TO"), none("BY"), none("MEJ"),
                                    "", "|||||||3|331,75"));
    EXPECT_THAT(shownHeadings(), HasText("P/FAENA|NO|KGS|VQ|KGS|NT|KGS|VA|KGS|TM|KGS|TH|KGS|TO|KGS|BY|KGS|MEJ|KGS"));
    EXPECT_EQ(grid().CellBackColor(3, 1), QColor(224, 224, 224));
    EXPECT_EQ(grid().CellBackColor(8, 4), Qt::yellow);
    EXPECT_EQ(grid().CellBackColor(8, 5), QColor(192, 192, 255));
    EXPECT_FALSE(grid().CellBackColor(7, 8).isValid());

    ui::click("optEspecie(1)");
    EXPECT_THAT(load(), ElementsAre("06/03/2025|44|2025|O'HARA|G4|2|100,00|53,00|40,10||||1|37,10", "", "",
                                    "||BELMOR|||CARNICEROS|||TOTAL", "|CAB|KC||CAB|KC", none("CP"), none("CR"),
                                    "CO||0,00||1|37,10||1|37,10", none("BR"), none("OV"), "", "|||||||1|37,10"));
    EXPECT_THAT(line(0), HasText("P/FAENA|CP|KGS|CO|KGS|CR|KGS|BR|KGS|OV|KGS"));
}

TEST_F(CarcassListings, CodesOfDigitsStayTextsInTheWorkbookBesideTheirNumbers) {
    exec(R"(
INSERT INTO X_KR_ARTICULOS (IdArticulo, idRubro, Descripcion) VALUES ('101', 'B   ', 'NOVILLO PESADO');
INSERT INTO X_KQ_TROPA (IdTropa, Anio, IdPlanillaMatanza, Comprador, Vendedor, nroguia, kgVivos, FechaHoraAlta, DetalleIngreso)
    VALUES (45, 2025, 9, '            200', 'V1', '77', 300, '2025-03-07T08:00:00', 'B,NO,1,1');
INSERT INTO X_KQ_TROPA_STOCK (idPlanilla, idTropa, secuencia, categoria, comprador, kg, fecha, NroRemito, CONGELADO, zona)
    VALUES (9, 45, 1, '101', '            200', 60.5, '2025-03-07T08:00:00', '55', 0, '31'),
           (9, 45, 2, '101', '            200', 61.25, '2025-03-07T08:00:00', NULL, 0, '31'))");
    ui::fill("txtFechas(0)", "07/03/2025");
    const struct {
        const char* option;
        bool detailed;
        std::vector<const char*> texts;
        std::vector<const char*> numbers;
    } listings[] = {
        {kCard, false, {"'200'", "'101'", "'55'", "'31'"}, {"9", "45", "2025", "60.5", "61.25"}},
        {kBalances, false, {"'101'"}, {"45", "61.25"}},
        {kBalances, true, {"'200'", "'101'"}, {"9", "45", "61.25"}},
        {kByBuyer, false, {"'101'"}, {}},
        {kSlaughter, false, {"'77'"}, {"45", "300"}},
    };
    for (const auto& [option, detailed, texts, numbers] : listings) {
        ui::click(option);
        if (detailed)
            ui::click("ChkTCP");
        ui::click("cmCargarStock");
        const OpenedDocuments opened;
        ui::click("cmdExcel");
        const WorkbookReader book(opened.targets().value(0));
        QSet<QString> cells;
        for (int row = 2; row <= book.lastRow(); ++row) {
            const QStringList each = book.row(row).split(u'|');
            cells.unite(QSet(each.begin(), each.end()));
        }
        for (const char* text : texts) {
            EXPECT_TRUE(cells.contains(text)) << option << ' ' << text;
            EXPECT_FALSE(cells.contains(QString(text).remove(u'\''))) << option << ' ' << text;
        }
        for (const char* number : numbers)
            EXPECT_TRUE(cells.contains(number)) << option << ' ' << number;
    }
}

class PackingListings : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        addSmallPlant();
        stock::quarterSheet().showModeless();
    }
};

TEST_F(PackingListings, BalancesOfQuartersBreakBySpeciesAndThoseOfBoxesByArticle) {
    EXPECT_THAT(load(kBelowStamp),
                ElementsAre("Pieza|O", "41|COD  |  CUARTO DELANTERO OVINO|33|2||No", "O|SubTot|33,00|2,00||0,00", "",
                            "Pieza|P", "42|55  |  BONDIOLA|12|1||Si", "P|SubTot|12,00|1,00||1,00", "",
                            "**|TOT|45,00|3,00|0,00|1,00"));
    ui::click("ChkTCP");
    EXPECT_THAT(load(), ElementsAre("7|41||||COD|CUARTO DELANTERO OVINO|||33|2|08/03/2025||||||0",
                                    "7|42||||55|BONDIOLA|||12|1|09/03/2025||||||1", "",
                                    "||||*** TOTAL FINAL  ***||||2|45,00|3"));
    ui::click("ChkTCP");

    EXPECT_EQ(&stock::boxSheet(), &ui::front());
    EXPECT_EQ(ui::front().windowTitle(), "Planilla Stock Empaque Secundario");
    EXPECT_THAT(load(kBelowStamp), ElementsAre("Pieza|O", "42|COC  |  CUARTO CENTRAL OVINO|7|1||No|11/03/2025",
                                               "SubTot|COC | CUARTO CENTRAL OVINO|7,00|1,00|0,00|0,00", "",
                                               "41|COT  |  CUARTO TRASERO OVINO|41,5|2|9|Si|10/03/2025",
                                               "SubTot|COT | CUARTO TRASERO OVINO|41,50|2,00|9,00|2,00", "",
                                               "**|TOT|48,50|3,00|9,00|2,00"));
    EXPECT_EQ(shownHeadings(), "IDTROPA|CATEGORIA|KG|BULTOS|Piezas|Congelado|Fecha");
    EXPECT_TRUE(grid().CellFontBold(6, 2));
}

TEST_F(PackingListings, TheCardByCategorySplitsAnArticlesKilos) {
    ui::click(kCardByCategory);
    EXPECT_THAT(load(),
                ElementsAre("|||||55|BONDIOLA||1|12||09/03/2025 10:00:00|||||12",
                            "|||||COD|CUARTO DELANTERO OVINO||1|63,5||08/03/2025 12:00:00|R1|07/03/2025||30,5|33",
                            "|||||||||75,5|||||||45", "||||TOTAL ENTRADAS||||2|75,5", "||||TOTAL SALIDAS||||-1|-30,5",
                            "||||TOTAL SALDO||||1|45", "", "||||*** TOTAL FINAL ENTRADAS ***||||2|75,5",
                            "||||*** TOTAL FINAL SALIDAS ***||||-1|-30,5", "||||*** TOTAL FINAL  ***||||1|45,00|0"));
    EXPECT_EQ(shownHeadings(),
              "IDPLANILLA|IDTROPA|TOTALES|CATEGORIA|DESCRIPCION|KG|FECHA|REMITO|FH SALIDA|SALIDA|CONGELADO");
}

TEST_F(PackingListings, TheQuartersListedDoNotStayUnderTheBoxesCaption) {
    ASSERT_TRUE(load().join(u'\n').contains("CUARTO DELANTERO OVINO"));
    stock::boxSheet();
    QStringList shown;
    for (int row = 0; row < grid().Rows(); ++row)
        shown << line(row);
    EXPECT_EQ(shown.join(""), "");
}

TEST_F(PackingListings, TheCardOfBoxesShowsTheirVouchersAndIsExported) {
    exec("UPDATE X_KQ_CPTE SET FECHA = '2025-03-07T16:30:05.250' WHERE IDCOMPROBANTE = 'R1'");
    stock::boxSheet();
    ui::click(kCard);
    EXPECT_THAT(load(),
                ElementsAre("7|41||||COT|CUARTO TRASERO OVINO||1|20||10/03/2025 10:00:00|||||20|1",
                            "7|41||||COT|CUARTO TRASERO OVINO||1|21,5||10/03/2025 11:00:00|||||21,5|1",
                            "7|41||||COT|CUARTO TRASERO OVINO||1|9||10/03/2025 12:00:00|R1|07/03/2025 16:30:05||9||1",
                            "|||||||||50,5|||||||41,5", "||||TOTAL ENTRADAS||||3|50,5", "||||TOTAL SALIDAS||||-1|-9",
                            "||||TOTAL SALDO||||2|41,5", "",
                            "7|42||||COC|CUARTO CENTRAL OVINO||1|7||11/03/2025 10:00:00|||||7|0", "|||||||||7|||||||7",
                            "||||TOTAL ENTRADAS||||1|7", "||||TOTAL SALIDAS||||0|0", "||||TOTAL SALDO||||1|7", "",
                            "||||*** TOTAL FINAL ENTRADAS ***||||4|57,5", "||||*** TOTAL FINAL SALIDAS ***||||-1|-9",
                            "||||*** TOTAL FINAL  ***||||3|48,50|0"));
    EXPECT_EQ(grid().CellBackColor(3, 16), QColor(255, 0, 0));
    EXPECT_EQ(grid().CellBackColor(1, 17), QColor(0, 255, 0));

    const OpenedDocuments opened;
    ui::click("cmdExcel");
    const WorkbookReader book(opened.targets().value(0));
    EXPECT_EQ(book.row(1), "'IDPLANILLA'|'IDTROPA'|'TOTALES'|'CATEGORIA'|'DESCRIPCION'|'KG'|'FECHA'|'REMITO'|"
                           "'FH SALIDA'|'SALIDA'|'CONGELADO'");
    EXPECT_THAT(book.row(4), HasText("7|41||'COT'|'CUARTO TRASERO OVINO'|9|"));
    EXPECT_EQ(book.cell("C" + QString::number(book.lastRow())).text, "*** TOTAL FINAL  ***");
    EXPECT_EQ(book.cell("F" + QString::number(book.lastRow())).number, 48.5);
    expectTheCellsOfItsTexts(grid(), book);
}

TEST_F(PackingListings, QuartersAreFoundByTheirDayTheirSpeciesAndTheirLotsSeller) {
    ui::click(kCard);
    ui::enter("categoria", "P");
    EXPECT_THAT(load().filter("/2025"), ElementsAre("7|42||||55|BONDIOLA||1|12||09/03/2025 10:00:00|||||12|1"));
    ui::enter("categoria", "");
    ui::fill("txtFechas(1)", "08/03/2025");
    EXPECT_THAT(load().last(), HasText("|2|33,00"));
    ui::fill("txtFechas(1)", "");
    ui::enter("vendedor", "V2");
    EXPECT_THAT(load().last(), HasText("|1|12,00"));
}

TEST_F(PackingListings, ASpeciesOfMoreArticlesThanAListHoldsStillFilters) {
    QStringList articles;
    for (int number = 1; number <= 1000; ++number)
        articles << QString("('P%1', 'P', 'CORTE %1')").arg(number, 4, 10, QChar('0'));
    exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, idRubro, Descripcion) VALUES " + articles.join(','));
    exec("INSERT INTO X_KQ_TROPA_CUARTEODESP (IDPLANILLA, IDTROPA, IDARTICULO, KG, FechaAlta) "
         "VALUES (1, 9, 'P1000', 5, '2024-06-01T10:00:00')");
    ui::click(kCard);
    ui::enter("categoria", "P");
    EXPECT_THAT(load().filter("/20"), ElementsAre(HasText("|P1000|CORTE 1000|"), HasText("|55|BONDIOLA|")));
    ui::fill("txtFechas(0)", "01/01/2025");
    EXPECT_THAT(load().filter("/20"), ElementsAre(HasText("|55|BONDIOLA|")));
}

TEST_F(PackingListings, AClickHighlightsItsRowAndClearsTheOneBefore) {
    ui::click(kCard);
    load();
    ui::clickCell("MSFlexGrid1", 1, 2);
    ui::clickCell("MSFlexGrid1", 0, 2);
    EXPECT_EQ(grid().CellBackColor(1, 16), Qt::yellow);
    ui::clickCell("MSFlexGrid1", 8, 2);
    EXPECT_EQ(grid().CellBackColor(1, 1), Qt::white);
    EXPECT_EQ(grid().CellBackColor(1, 16), Qt::red);

    ui::enter("idtropa", "999");
    EXPECT_THAT(load(), ElementsAre(""));
    ui::clickCell("MSFlexGrid1", 1, 2);
    EXPECT_EQ(grid().CellBackColor(1, 1), Qt::yellow);
}

using SamplePlantStock = StockTest;

TEST_F(SamplePlantStock, TheHalvesOwnTableGivesTheRowsOfTheirView) {
    loadSamplePlant();
    const QDate last = scalar("SELECT MAX(fecha) FROM X_KQ_TROPA_STOCK").toDate();
    const DateRange year{last.addYears(-1), last};
    expectTheViewsRows(
        connection(),
        {{.dates = year}, {.dates = year, .frozenOnly = true}, {.dates = {last.addDays(-20), last.addDays(-1)}}});
}

TEST_F(SamplePlantStock, EveryListingEndsOnWhatTheTableHolds) {
    loadSamplePlant();
    const auto endsOn = [&](const char* source, std::initializer_list<const char*> clicks) {
        const Currency kilos = scalar(QString("SELECT SUM(kg) FROM ") + source).toCurrency();
        ASSERT_GT(kilos, 0) << source;
        for (const char* control : clicks) {
            ui::click(control);
            EXPECT_THAT(load().last(),
                        HasText('|' + regional::formatNumber(kilos, 2, regional::Grouping::Thousands) + '|'))
                << source << " after " << control;
        }
    };
    stock::carcassSheet().showModeless();
    setYear("");
    endsOn("X_KQ_TROPA_STOCK WHERE ISNULL(NroRemito, '') = ''", {kBalances, "ChkTCP", kCard});
    ui::click(kByBuyer);
    const Recordset all = query("SELECT SUM(kg), SUM(IIF(ISNULL(NroRemito, '') = '', 1, 0)) FROM X_KQ_TROPA_STOCK");
    EXPECT_THAT(load().last(), HasText(": " + all[0].toText() + " (" + all[1].toText() + ')'));

    stock::quarterSheet().showModeless();
    endsOn("X_KQ_TROPA_CUARTEODESP WHERE ISNULL(IdComprobante, '') = ''",
           {kBalances, "ChkTCP", kCard, kCardByCategory});
    stock::boxSheet();
    endsOn("X_KQ_TROPA_EMPAQUE WHERE ISNULL(IdComprobante, '') = ''", {kBalances, kCard, kCardByCategory});
}

} // namespace

namespace {

Recordset rowsOf(const QStringList& names, const std::vector<Value>& cells) {
    std::vector<Field> fields;
    for (const QString& name : names)
        fields.push_back({.Name = name, .Type = name.startsWith("SUM_") ? FieldType::Money : FieldType::Text});
    ResultSet rows(fields);
    for (const Value& cell : cells)
        rows.append(cell);
    return Recordset(std::move(rows));
}

} // namespace

// A server that groups texts apart by case gives a buyer's codes "a-1" and "A-1" a cross-tab column each.
TEST(BuyerBalanceCells, CodesThatDifferInCaseAddUpInTheirBuyersCell) {
    stock::BuyerBalances rows{
        .crosstab = rowsOf({"Categoria", "Descripcion", "SUM_a-1", "SUM_A-1"},
                           {"NO", "NOVILLO", Currency::fromDouble(10), Currency::fromDouble(2.5)}),
        .buyers = rowsOf({"Codigo", "Nombre"}, {"A-1", "O'HARA"}),
        .piecesInStock = rowsOf({"Comprador", "Categoria", "Cantidad"}, {"a-1", "NO", 1, "A-1", "NO", 2}),
    };
    FlexGrid grid("grid");
    stock::listByBuyer(grid, rows, false, [](const Recordset&) {});
    EXPECT_EQ(grid.TextMatrix(1, 3), "12,50 (3)");
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 3), "12,50 (3)");
}
