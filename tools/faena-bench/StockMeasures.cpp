// The stock sheet of half carcasses over the big plant's last twelve months.

#include "faena-bench/Bare.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "faena-db/Setup.h"
#include "platform/data/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Regional.h"
#include "platform/tsql/Dates.h"
#include "stock/StockScreens.h"
#include "widgets/FhOcx.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <xlsxwriter.h>

#include <clocale>

namespace bench {
namespace {

constexpr auto kBalances = "Opttipo(0)";
constexpr auto kCard = "Opttipo(1)";

DateRange lastYear() {
    Connection connection;
    connection.Open(dbtool::embeddedLogin(plant(kBigPlant)));
    const QDate last = connection.query("SELECT MAX(fecha) FROM X_KQ_TROPA_STOCK")[0].toDate();
    return {last.addYears(-1).addDays(1), last};
}

FlexGrid& grid() {
    return control<FlexGrid>(stock::carcassSheet(), "MSFlexGrid1");
}

void click(const QString& button) {
    control<QAbstractButton>(stock::carcassSheet(), button).click();
}

double load(const QString& listing) {
    logIn(plant(kBigPlant));
    Form& sheet = stock::carcassSheet();
    present(sheet);
    const DateRange year = lastYear();
    auto& dates = control<FhOcx>(sheet, "FhOcx1");
    dates.Fh_Desde = regional::formatDate(year.from);
    dates.Fh_Hasta = regional::formatDate(year.to);
    dates.MostrarFechas();
    control<QComboBox>(sheet, "cmbAnio").clearEditText();
    click(listing);
    paint(sheet);
    const double taken = timed([&] {
        click("cmCargarStock");
        paint(sheet);
    });
    require(grid().rowTexts(grid().Rows() - 1).join(QString()).contains("TOT"), "the listing has no total");
    return taken;
}

/// The year's halves; `further` narrows them to those that the listing covers.
double bareYear(const QString& columns, const QString& further = {}) {
    const DateRange year = lastYear();
    return bareListing(plant(kBigPlant), QString("SELECT %1 FROM X_KQ_TROPA_STOCK WHERE fecha >= %2 AND fecha < %3%4")
                                             .arg(columns)
                                             .arg(tsql::dateValue(year.from))
                                             .arg(tsql::dateValue(year.to.addDays(1)))
                                             .arg(further));
}

/// A cell in the form that the library takes.
struct SheetCell {
    lxw_row_t row;
    lxw_col_t column;
    bool isDate = false;
    double number = 0;
    QByteArray text = {};
};

SheetCell sheetCell(int row, lxw_col_t column, const QString& text) {
    SheetCell cell{static_cast<lxw_row_t>(row), column};
    const bool isCode = text.size() > 1 && text[0] == u'0' && text[1].isDigit();
    if (const auto day = regional::parseDate(text)) {
        cell.isDate = true;
        cell.number = static_cast<double>(QDate(1899, 12, 30).daysTo(*day));
    } else if (const auto number = regional::parseNumber(text); number && !isCode) {
        cell.number = number->toDouble();
    } else {
        cell.text = text.toUtf8();
    }
    return cell;
}

std::vector<SheetCell> shownCells(const FlexGrid& shown) {
    std::vector<SheetCell> cells;
    for (int row = 0; row < shown.Rows(); ++row) {
        lxw_col_t column = 0;
        for (int col = 0; col < shown.Cols(); ++col) {
            if (shown.ColWidth(col) <= FlexGrid::kHiddenColWidth)
                continue;
            if (const QString text = shown.TextMatrix(row, col).trimmed(); !text.isEmpty())
                cells.push_back(sheetCell(row, column, text));
            ++column;
        }
    }
    return cells;
}

} // namespace

double stockBalances() {
    return load(kBalances);
}

double bareStockBalances() {
    // The balances are of the halves still in the plant.
    return bareYear("idTropa, categoria, kg, NroRemito, CONGELADO", " AND IFNULL(NroRemito, '') = ''");
}

double stockCard() {
    return load(kCard);
}

double bareStockCard() {
    return bareYear(
        "idPlanilla, idTropa, Anio, comprador, categoria, secuencia, kg, fecha, NroRemito, zona, CONGELADO");
}

double exportCard() {
    load(kCard);
    QString written;
    const UtilSistema::Opener desktop = UtilSistema::setOpener([&](const QUrl& workbook) {
        written = workbook.toLocalFile();
        return true;
    });
    const double taken = timed([] { click("cmdExcel"); });
    UtilSistema::setOpener(desktop);
    require(QFile::remove(written), "no workbook was written");
    return taken;
}

double bareExportCard() {
    load(kCard);
    const std::vector<SheetCell> cells = shownCells(grid());
    const QTemporaryDir folder;
    std::setlocale(LC_NUMERIC, "C");
    return timed([&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(QFile::encodeName(folder.filePath("card.xlsx")).constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        for (const SheetCell& cell : cells) {
            if (cell.text.isEmpty())
                worksheet_write_number(sheet, cell.row, cell.column, cell.number, cell.isDate ? date : nullptr);
            else
                worksheet_write_string(sheet, cell.row, cell.column, cell.text.constData(), nullptr);
        }
        require(workbook_close(book) == LXW_NO_ERROR, "writing the workbook");
    });
}

} // namespace bench
