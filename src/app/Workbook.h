#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

/// Writes an .xlsx file of two sheets, filling the first. Rows go to disk as they are finished, so memory does not
/// grow with their number, and they must be written in order. Rows and columns count from 0. A failure throws.
class Workbook {
public:
    enum class Format { General, Amount, Text, Date, ShortDate, Time, DateAndTime };
    enum class Look { Plain, Shaded, Title, Heading, Total };

    struct Cell {
        int row = 0;
        int column = 0;
        Look look = Look::Plain;
    };

    explicit Workbook(const QString& path);
    ~Workbook();
    Q_DISABLE_COPY_MOVE(Workbook)

    /// Never read as a formula, whatever it begins with. An empty text leaves the cell empty.
    void writeText(Cell cell, QStringView text, Format format = Format::General);
    void writeNumber(Cell cell, double number, Format format = Format::General);
    /// Without a valid `day`, a time of day alone.
    void writeDate(Cell cell, QDate day, QTime time, Format format);
    /// The formula that adds up the column from `firstRow`, which is not below any of its numbers, to the row above.
    void writeTotal(Cell cell, int firstRow);

    /// In characters; 0 for the default. A column still grows for a number or a date, which cannot be shown cut.
    void setColumnWidth(int column, double width);
    /// For the column's cells that have no format of their own; to be set before they are written.
    void setColumnFormat(int column, Format format);
    /// Gives every column the width of its contents, in place of the one that was set.
    void fitColumns() { m_fit = true; }

    /// Completes the file.
    void close();

private:
    static constexpr size_t kFormats = static_cast<size_t>(Format::DateAndTime) + 1;
    static constexpr size_t kLooks = static_cast<size_t>(Look::Total) + 1;

    struct Column {
        double width = 0;
        Format format = Format::General;
        /// The longest text, and the longest number or date, in characters.
        int textLength = 0;
        int valueLength = 0;
        double sum = 0;
    };

    Column& column(int index);
    lxw_format* style(Format format, Look look);
    void writeValue(Cell cell, double value, Format format, int length);
    void applyColumn(int index);
    void check(int status) const;

    QString m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::array<std::array<lxw_format*, kFormats>, kLooks> m_styles = {};
    std::vector<Column> m_columns;
    bool m_fit = false;
};
