#include "widgets/GridPage.h"

#include "platform/data/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/tsql/Dates.h"

#include <memory>
#include <vector>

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

/// The cell of a column whose text is the longest so far, the first of equal ones; a row of -1 is the heading.
struct Longest {
    qsizetype length = 0;
    int row = -1;
};

/// The length that the text would have as a string, without making it.
qsizetype utf16Length(QByteArrayView utf8) {
    qsizetype length = 0;
    for (const char byte : utf8) {
        const auto code = static_cast<unsigned char>(byte);
        // Continuation bytes add nothing; a character beyond the basic plane takes two.
        if ((code & 0xC0U) != 0x80U)
            length += code >= 0xF0U ? 2 : 1;
    }
    return length;
}

/// The smallest positive number of that many digits.
qint64 firstWithDigits(qsizetype digits) {
    qint64 number = 1;
    for (qsizetype digit = 1; digit < digits; ++digit)
        number *= 10;
    return number;
}

qsizetype digitsOf(qint64 number) {
    // Unsigned, so that the least number has a magnitude too.
    quint64 magnitude = number < 0 ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
    qsizetype digits = number < 0 ? 2 : 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

/// The length of a cell's text, made only where the value does not tell it: a text as it is held, a whole number by
/// its digits, and a day by the first of its column, since every day of one style is as long.
qsizetype textLength(const Recordset& rows, int row, int col, const CellFormat& format, qsizetype& dayLength) {
    if (const QByteArrayView text = rows.textAt(row, col); !text.isEmpty())
        return utf16Length(text);
    const Value value = rows.at(row, col);
    switch (value.kind()) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Bit:
        return 1;
    case Value::Kind::Integer:
        return digitsOf(value.toInteger());
    case Value::Kind::Date:
        if (format.kind != CellFormat::Kind::Day)
            break;
        if (dayLength < 0)
            dayLength = format.text(value).size();
        return dayLength;
    default:
        break;
    }
    return format.text(value).size();
}

void keepLongest(QStringList& longest, const QStringList& cells) {
    for (qsizetype col = 0; col < cells.size(); ++col)
        if (cells[col].size() > longest.at(col).size())
            longest[col] = cells[col];
}

} // namespace

QString CellFormat::text(const Value& value) const {
    switch (kind) {
    case Kind::AsRead:
        break;
    case Kind::Day:
        if (value.kind() == Value::Kind::Date)
            return tsql::formatDate(tsql::dateValue(value.toDate(), value.toTime()), dateStyle);
        break;
    }
    return value.toText();
}

QStringList showRows(FlexGrid& grid, const QStringList& headings, Recordset rows, qint64 rowsBefore,
                     std::vector<CellFormat> formats) {
    const int columns = static_cast<int>(headings.size());
    grid.Clear();
    grid.setRows(1);
    grid.setCols(std::max(columns, 1) + 1);
    for (int col = 0; col < columns; ++col)
        grid.setTextMatrix(0, col + 1, headings[col]);

    QStringList longest = grid.rowTexts(0);
    const int count = rows.isOpen() ? rows.RecordCount() : 0;
    if (count == 0) {
        grid.addRow();
        return longest;
    }
    formats.resize(static_cast<size_t>(columns));
    // Only the longest cell of each column is turned into text here; the rows are made as they come into sight.
    std::vector<Longest> longestCells(static_cast<size_t>(columns), Longest{});
    std::vector<qsizetype> dayLengths(static_cast<size_t>(columns), -1);
    for (int col = 0; col < columns; ++col)
        longestCells[static_cast<size_t>(col)].length = longest.at(col + 1).size();
    for (int row = 0; row < count; ++row) {
        for (int col = 0; col < columns; ++col) {
            const auto at = static_cast<size_t>(col);
            // The column of a day holds days and Nulls alone, and none after its first day is longer.
            if (dayLengths[at] >= 0)
                continue;
            const qsizetype length = textLength(rows, row, col, formats[at], dayLengths[at]);
            Longest& kept = longestCells[at];
            if (length > kept.length)
                kept = {length, row};
        }
    }
    for (int col = 0; col < columns; ++col) {
        if (const int row = longestCells[static_cast<size_t>(col)].row; row >= 0)
            longest[col + 1] = formats[static_cast<size_t>(col)].text(rows.at(row, col));
    }
    const QString lastNumber = QString::number(rowsBefore + count);
    if (lastNumber.size() > longest.at(0).size())
        longest[0] = QString::number(std::max(rowsBefore + 1, firstWithDigits(lastNumber.size())));

    const auto page = std::make_shared<const Recordset>(std::move(rows));
    grid.setRowSource([page, columns, rowsBefore, formats = std::move(formats)](int number) {
        GridRow made;
        made.texts.reserve(columns + 1);
        made.texts << QString::number(rowsBefore + number + 1);
        for (int col = 0; col < columns; ++col)
            made.texts << formats[static_cast<size_t>(col)].text(page->at(number, col));
        return made;
    });
    for (int row = 0; row < count; ++row)
        grid.addSourceRow(row);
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
