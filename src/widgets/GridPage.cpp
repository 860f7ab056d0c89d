#include "widgets/GridPage.h"

#include "platform/data/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"

namespace {

constexpr QColor kMatchColour(192, 232, 232);

// Text is narrower than as many capitals: a long one gives some room back, a short one needs a margin.
constexpr int kLongText = 20;
constexpr int kLongTextMargin = -600;
constexpr int kShortTextMargin = 500;

int twipsOf(const FlexGrid& grid, const QString& text) {
    return forms::unscaled(grid.fontMetrics().horizontalAdvance(text));
}

int twipsOfCapitals(const FlexGrid& grid, qsizetype count) {
    return twipsOf(grid, QString(count, u'X'));
}

void keepLongest(QStringList& longest, const QStringList& cells) {
    for (qsizetype col = 0; col < cells.size(); ++col)
        if (cells[col].size() > longest.at(col).size())
            longest[col] = cells[col];
}

} // namespace

QStringList showRows(FlexGrid& grid, const QStringList& headings, Recordset& rows, qint64 rowsBefore) {
    const int columns = static_cast<int>(headings.size());
    grid.Clear();
    grid.setRows(1);
    grid.setCols(std::max(columns, 1) + 1);
    for (int col = 0; col < columns; ++col)
        grid.setTextMatrix(0, col + 1, headings[col]);

    QStringList longest = grid.rowTexts(0);
    if (!rows.isOpen() || rows.RecordCount() == 0) {
        grid.addRow();
        return longest;
    }
    QStringList cells(columns + 1);
    for (const Recordset& row : rows) {
        cells[0] = QString::number(++rowsBefore);
        for (int col = 0; col < columns; ++col)
            cells[col + 1] = row[col].toText();
        grid.addRow(cells);
        keepLongest(longest, cells);
    }
    return longest;
}

QStringList longestTexts(const FlexGrid& grid) {
    QStringList longest(grid.Cols());
    for (int row = 0; row < grid.Rows(); ++row)
        keepLongest(longest, grid.rowTexts(row));
    return longest;
}

void fitColumns(FlexGrid& grid, const QStringList& longest) {
    for (int col = 1; col < grid.Cols(); ++col) {
        const qsizetype length = longest[col].size();
        const int margin = length < kLongText ? kShortTextMargin : kLongTextMargin;
        // A long text in capitals must not be cut either.
        grid.setColWidth(col, std::max(twipsOfCapitals(grid, length) + margin, twipsOf(grid, longest[col] + "XX")));
    }
}

void revealColumns(FlexGrid& grid, qint64 lastNumber) {
    for (int col = 1; col < grid.Cols(); ++col)
        if (grid.ColWidth(col) == 0)
            grid.setColWidth(col, twipsOfCapitals(grid, 2 * grid.TextMatrix(0, col).size()));
    // The two more letters are the cell's margins.
    grid.setColWidth(0, twipsOfCapitals(grid, QString::number(lastNumber).size() + 2));
}

void markMatches(FlexGrid& grid, const QString& heading, const QString& text) {
    const int first = heading.isEmpty() ? 1 : grid.findCol(heading);
    const int last = heading.isEmpty() ? grid.Cols() - 1 : first;
    if (first < 1)
        return;
    QPoint lastMatch;
    for (int row = 1; row < grid.Rows(); ++row) {
        for (int col = first; col <= last; ++col) {
            const QString cell = grid.TextMatrix(row, col);
            if (cell.isEmpty() || !cell.contains(text, Qt::CaseInsensitive))
                continue;
            grid.setCellBackColor(row, col, kMatchColour);
            lastMatch = {col, row};
        }
    }
    if (!lastMatch.isNull())
        grid.setCurrentCell(lastMatch.y(), lastMatch.x());
}
