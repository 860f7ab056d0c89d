#pragma once

// One page of rows in a flex grid: headings in row 0, row numbers in column 0.

#include <QStringList>

#include <vector>

class FlexGrid;
class Recordset;
class Value;

/// How the grid writes the cells of one column, where the statement reads them as they are stored.
struct CellFormat {
    enum class Kind {
        /// As the operator reads the value.
        AsRead,
        /// A date in a CONVERT style that writes the day alone, so that all of them are as long.
        Day,
    };
    Kind kind = Kind::AsRead;
    /// The CONVERT style of a day.
    int dateStyle = 0;

    QString text(const Value& value) const;
};

/// Replaces the grid's cells and keeps its widths. No rows, or a closed recordset, leave one empty row. The grid keeps
/// the rows and makes each row's texts when it is read or shown, column by column as `formats` say; a column that
/// they leave out is written as read.
/// Gives what `longestTexts` would, which saves reading every cell again.
QStringList showRows(FlexGrid& grid, const QStringList& headings, Recordset rows, qint64 rowsBefore,
                     std::vector<CellFormat> formats = {});

/// The longest text of each column, headings included.
QStringList longestTexts(const FlexGrid& grid);
/// Gives each column right of the row numbers a width that suits its `longest` text.
void fitColumns(FlexGrid& grid, const QStringList& longest);
/// Brings back the columns that have no width, and fits the row numbers' column to `lastNumber`.
void revealColumns(FlexGrid& grid, qint64 lastNumber);

/// Paints the cells that contain `text` under `heading`, or under any when that is empty; the last becomes current.
void markMatches(FlexGrid& grid, const QString& heading, const QString& text);
