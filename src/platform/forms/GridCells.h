#pragma once

#include <QColor>
#include <QStringList>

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

/// The model of `FlexGrid`. A row is one UTF-8 string, and holds styles only once it has any, so that 200,000 rows
/// of 20 columns take some 50 MB. Callers pass only cells that exist.
class GridCells {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    void setRowCount(int rows);
    void insertRow(int row);
    void removeRow(int row);
    /// Forgets the cells from column `columns` on.
    void dropColumnsFrom(int columns);
    /// Empties every cell.
    void clear();

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void setTexts(int row, const QStringList& texts);

    CellStyle style(int row, int column) const;
    CellStyle& styleToChange(int row, int column);

    /// Orders the rows from `firstRow` on by the text of a column, letter case aside; equal rows keep their order.
    void sort(int firstRow, int column, Qt::SortOrder order);

private:
    struct Row {
        /// Each cell is closed by a byte that UTF-8 never uses. Missing cells at the end are empty.
        std::string texts;
        int cells = 0;
        std::vector<CellStyle> styles;
    };

    Row& at(int row) { return m_rows[static_cast<size_t>(row)]; }
    const Row& at(int row) const { return m_rows[static_cast<size_t>(row)]; }

    std::vector<Row> m_rows;
};
