// The balances consolidated by buyer.

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "stock/GridLayouts.h"
#include "stock/Listings.h"

#include <map>

namespace stock {
namespace {

enum Column { Category = 1, Description, FirstBuyer };

constexpr int kBuyerWidth = 2400;
constexpr int kGrandTotalWidth = 3500;
/// The cross-tab has the category and its description, then a column named "SUM_" and the code for each buyer.
constexpr int kFirstBuyerField = 2;
constexpr int kPrefixLength = 4;

/// The kilos of all pieces, and how many of them are still in stock.
struct Holding {
    Currency kilos;
    qint64 pieces = 0;

    void add(const Holding& other) {
        kilos += other.kilos;
        pieces += other.pieces;
    }
    QString piecesText() const { return " (" + QString::number(pieces) + ')'; }
    QString text() const { return FmtMoneda(kilos, 2) + piecesText(); }
};

/// Gives each buyer a column, and returns the columns by the key of the code.
QHash<QString, int> layOutBuyers(FlexGrid& grid, BuyerBalances& rows) {
    std::vector<Heading> headings{{}, {.text = "CATEGORIA", .codes = true}, {"DESCRIPCION"}};
    QHash<QString, int> columns;
    for (const Recordset& buyer : rows.buyers) {
        const QString code = buyer["Codigo"].toText().trimmed();
        if (!code.isEmpty() && !columns.contains(keyOf(code)))
            columns.insert(keyOf(code), static_cast<int>(headings.size()));
        headings.push_back({code + " - " + buyer["Nombre"].toText().trimmed(), kBuyerWidth});
    }
    if (rows.buyers.RecordCount() == 0)
        headings.resize(rows.crosstab.Fields().size() + 1);
    layOut(grid, headings);
    return columns;
}

/// Gives the total of each column.
std::map<int, Holding> addCategories(FlexGrid& grid, BuyerBalances& rows, const Progress& progress) {
    const QHash<QString, int> columns = layOutBuyers(grid, rows);
    QHash<std::pair<QString, QString>, qint64> pieces;
    for (const Recordset& count : rows.piecesInStock)
        pieces[{keyOf(count["Comprador"]), keyOf(count["Categoria"])}] += count["Cantidad"].toInteger();

    std::map<int, Holding> totals;
    const std::vector<Field>& fields = rows.crosstab.Fields();
    for (const Recordset& category : rows.crosstab) {
        progress(category);
        const int row = grid.addRow() - 1;
        grid.setTextMatrix(row, Category, category["Categoria"].toText());
        grid.setTextMatrix(row, Description, category["Descripcion"].toText());
        const QString categoryKey = keyOf(category["Categoria"]);
        // Codes that differ only in case are one buyer's column, though a server that groups them apart gives each
        // its own cross-tab column: their kilos add up in the one cell.
        std::map<int, Holding> cells;
        for (int field = kFirstBuyerField; field < std::ssize(fields); ++field) {
            const QString buyer = keyOf(fields[static_cast<size_t>(field)].Name.mid(kPrefixLength).trimmed());
            if (const auto column = columns.constFind(buyer); column != columns.cend()) {
                Holding& cell = cells[*column];
                // Rounded, so that the totals add up what the cells show.
                cell.kilos += category[field].toCurrency().rounded(2);
                cell.pieces = pieces.value({buyer, categoryKey});
            }
        }
        for (const auto& [column, cell] : cells) {
            grid.setTextMatrix(row, column, cell.text());
            totals[column].add(cell);
        }
    }
    return totals;
}

} // namespace

void listByBuyer(FlexGrid& grid, BuyerBalances& rows, bool ocultarSinStock, const Progress& progress) {
    std::map<int, Holding> totals;
    if (!rows.crosstab.Eof())
        totals = addCategories(grid, rows, progress);

    const int row = grid.addRow();
    const auto writeTotal = [&](int col, const QString& text) {
        grid.setTextMatrix(row, col, text);
        grid.setCellFontBold(row, col);
    };
    writeTotal(Description, "TOTAL ***");
    widenToFit(grid, Description);
    const int grandColumn = grid.Cols();
    Holding all;
    for (int col = FirstBuyer; col < grandColumn; ++col) {
        writeTotal(col, totals[col].text());
        all.add(totals[col]);
        if (ocultarSinStock && totals[col].kilos == 0)
            grid.setColWidth(col, 0);
    }
    grid.setCols(grandColumn + 1);
    grid.setColWidth(grandColumn, kGrandTotalWidth);
    grid.setColAlignment(grandColumn, Qt::AlignLeft);
    writeTotal(grandColumn, "*** TOTAL ENTRADAS : " + regional::formatNumber(all.kilos) + all.piecesText());
}

} // namespace stock
