#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

/// Reads the first sheet of an .xlsx file with unzip and an XML parser, so that what the exports
/// write is checked by something that shares no code with them. Throws when the file is no workbook.
class WorkbookReader {
public:
    enum class Kind { Empty, Text, Number, Formula };

    struct Cell {
        Kind kind = Kind::Empty;
        QString text;      ///< the string, or the formula without its "="
        double number = 0; ///< also a date's serial number and a formula's stored result
        QString format;    ///< the number format; empty for "General"
        QString fill;      ///< RRGGBB, or empty
        QString colour;    ///< of the font: RRGGBB, or empty
        bool bold = false;
        bool border = false;
        bool wraps = false;

        QDateTime dateTime() const;
    };

    explicit WorkbookReader(const QString& path);

    /// `reference` as a spreadsheet writes it: "B3".
    Cell cell(const QString& reference) const { return m_cells.value(reference); }
    /// A row (from 1) with its cells joined by "|": 'texts' in apostrophes, numbers and =formulas bare.
    QString row(int number) const;
    int lastRow() const { return m_lastRow; }
    int sheetCount() const { return m_sheetCount; }
    /// In characters; 0 when the column (1 is "A") has the default width.
    double width(int column) const { return m_widths.value(column); }

private:
    QMap<QString, Cell> m_cells;
    QMap<int, double> m_widths;
    int m_lastRow = 0;
    int m_lastColumn = 0;
    int m_sheetCount = 0;
};
