#pragma once

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QTime>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// How one cell differs from the grid's own look; all zero for no difference.
struct CellStyle {
    QRgb background = 0;
    QRgb text = 0;
    /// Counted from 1 among the grid's pictures.
    quint32 picture : 23 = 0;
    quint32 alignment : 8 = 0;
    quint32 bold : 1 = 0;
};

/// The number that a cell's text shows, kept beside it so that an export writes the number and never reads the
/// text back. A day is one too: the seconds from the start of the Julian period to its time, which are whole and so
/// exact in a double.
struct CellNumber {
    /// How the text shows it: as it comes, with thousands marks, with two decimals and thousands marks, or as a day
    /// with its time of day, if it has one.
    enum class Shown : quint8 { AsIs, Thousands, TwoDecimals, Day };
    int column = 0;
    double value = 0;
    Shown shown = Shown::AsIs;

    /// The time to the second, as the day's text shows it.
    static CellNumber ofDay(int column, QDate day, QTime time);
    /// Of a `Day`.
    QDate day() const;
    QTime time() const;
};

/// A row as its source makes it.
struct GridRow {
    QStringList texts;
    /// By column.
    std::vector<std::pair<int, QColor>> backgrounds = {};
    /// Of those cells that show a number; the others are texts.
    std::vector<CellNumber> numbers = {};
};
/// Makes the row of that number, the same each time. It runs while the grid is painted, so it must not fail.
using RowSource = std::function<GridRow(int number)>;

/// The model of `FlexGrid`. A row is one UTF-8 string, and holds the styles of only those cells that have one, so that
/// 200,000 rows of 20 columns take some 50 MB; rows left to a source take next to nothing until they are changed.
/// Callers pass only cells that exist.
class GridCells {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    void setRowCount(int rows);
    void insertRow(int row);
    void removeRow(int row);
    /// Forgets the cells from column `columns` on.
    void dropColumnsFrom(int columns);
    /// Empties every cell, and lets go of the source.
    void clear();
    void setSource(RowSource source);
    void appendFromSource(int number) { m_rows.push_back({nullptr, number}); }

    QString text(int row, int column) const;
    /// Empty cells at the end may be missing.
    QStringList texts(int row) const;
    void setText(int row, int column, const QString& text);
    void setTexts(int row, const QStringList& texts);
    /// The texts and the numbers that they show; a cell's number is forgotten when its text is set again.
    GridRow cells(int row) const;
    void setNumber(int row, const CellNumber& number);

    CellStyle style(int row, int column) const;
    CellStyle& styleToChange(int row, int column);

    /// Orders the rows from `firstRow` on by the text of a column, letter case aside; equal rows keep their order.
    void sort(int firstRow, int column, Qt::SortOrder order);

private:
    struct StyledCell {
        int column = 0;
        CellStyle style = {};
    };
    struct Row {
        /// Each cell is closed by a byte that UTF-8 never uses. Missing cells at the end are empty.
        std::string texts;
        int cells = 0;
        std::vector<StyledCell> styles;
        std::vector<CellNumber> numbers;
    };

    static constexpr int kNoNumber = -1;
    /// A row of its own, else the source's row of that number, else an empty one.
    struct Slot {
        std::unique_ptr<Row> row = {};
        int number = kNoNumber;
    };

    static void encode(Row& row, const QStringList& texts);
    const Slot& slot(int row) const { return m_rows[static_cast<size_t>(row)]; }
    const Row& at(int row) const;
    Row& toChange(int row);

    /// A deque grows without copying.
    std::deque<Slot> m_rows;
    RowSource m_source;
    /// The source's row that was read last: cells are read a row at a time.
    mutable Row m_made;
    mutable int m_madeNumber = kNoNumber;
};
