#pragma once

#include "platform/forms/FlexGrid.h"

#include <vector>

/// One column of a lookup list.
struct ListColumn {
    QString heading;
    /// The result's field that it shows; empty in a list of options.
    QString field = {};
    /// Its width, in capital letters.
    int characters = 0;
    /// Its cells are padded to one width, so that they sort as numbers.
    bool numeric = false;
    bool date = false;
};

/// The rows of a lookup, with their ticks. Rows and columns count from 1: row 0 holds the headings, column 0 the
/// check boxes.
class LookupList : public FlexGrid {
public:
    LookupList();

    /// Starts afresh with these columns and no rows.
    void setColumns(std::vector<ListColumn> columns, bool checkBoxes);
    const std::vector<ListColumn>& columns() const { return m_headings; }
    const ListColumn& columnAt(int column) const { return m_headings.at(static_cast<size_t>(column - 1)); }
    /// In twips.
    std::vector<double> widths() const;
    void setWidths(const std::vector<double>& widths);
    /// The first column with that heading, letter case and blanks aside; 0 when there is none.
    int IndiceColumna(const QString& heading) const;

    /// Gives the new row's number.
    int append(QStringList cells, bool ticked = false);
    /// Empty when no column has that heading.
    QString cell(int row, const QString& heading) const;

    /// 0 in an empty list.
    int selectedRow() const;
    /// Brings the row into view, without scrolling sideways.
    void select(int row);
    /// The first row whose cell in `column` starts with `text`, letter case and blanks aside; 0 when there is none.
    int Busqueda(int column, const QString& text) const;

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void toggle(int row) { setTicked(row, !isTicked(row)); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<ListColumn> m_headings;
};
