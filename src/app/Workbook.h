#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

/// Writes an .xlsx file of two sheets, filling the first. Rows go to disk as they are finished, so memory does not
/// grow with their number, and they must be written in order. Rows and columns count from 0. A failure throws.
///
/// The library's calls, the final compression among them, run on a thread of the workbook's own, which touches
/// nothing but the file; the caller's thread only hands it the cells, and keeps its event loop running while it
/// waits through `whileWaiting`.
class Workbook {
public:
    /// `Amount` has two decimals and thousands, `Whole` thousands alone; `Lines` is a text that wraps.
    enum class Format { General, Amount, Whole, Text, Date, ShortDate, Time, DateAndTime, Lines };
    enum class Look { Plain, Shaded, Title, Heading, Total };

    struct Cell {
        int row = 0;
        int column = 0;
        Look look = Look::Plain;
    };

    /// Called every few milliseconds while the caller waits for the writing thread; true abandons the workbook.
    using Waiting = std::function<bool()>;

    explicit Workbook(const QString& path, Waiting whileWaiting = {});
    /// A workbook that was not closed is abandoned: its file is not written.
    ~Workbook();
    Q_DISABLE_COPY_MOVE(Workbook)

    /// Never read as a formula, whatever it begins with. An empty text leaves the cell empty. A text of several
    /// lines wraps.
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

    /// Completes the file, and returns once it is on disk. False when `whileWaiting` abandoned it meanwhile.
    bool close();

    /// Throws what writing beyond the sheet would, so that a listing too large for it is refused before it is
    /// written rather than at its last row.
    static void requireRoom(qint64 rows, qint64 columns);

private:
    struct Column {
        double width = 0;
        Format format = Format::General;
        /// The longest line of text, and the longest number or date, in characters.
        int textLength = 0;
        int valueLength = 0;
        double sum = 0;
    };
    class Writer;

    Column& column(int index);
    void writeValue(Cell cell, double value, Format format, int length);

    std::unique_ptr<Writer> m_writer;
    std::vector<Column> m_columns;
    bool m_fit = false;
};
