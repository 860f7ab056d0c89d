#include "lookup/LookupList.h"

#include "platform/forms/Units.h"
#include "platform/text/Codes.h"

#include <QApplication>
#include <QScrollBar>
#include <QShowEvent>

#include <cmath>

namespace {

constexpr int kTickColumn = 0;
constexpr int kTickColumnWidth = 420;
constexpr int kFontSize = 10;

QString tickMark(bool ticked) {
    return ticked ? QStringLiteral("☑") : QStringLiteral("☐");
}

} // namespace

LookupList::LookupList() : FlexGrid("ListView1") {
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(kFontSize);
    setFont(bold);
    setHighlight(Highlight::Row);
    horizontalScrollBar()->setObjectName("HScroll1");
    setColumns({{}}, false);
}

void LookupList::setColumns(std::vector<ListColumn> columns, bool checkBoxes) {
    m_headings = std::move(columns);
    std::vector<GridColumn> layout{{"", checkBoxes ? kTickColumnWidth : 0, Qt::AlignCenter}};
    for (const ListColumn& column : m_headings) {
        const int pixels = QFontMetrics(QApplication::font()).horizontalAdvance(QString(column.characters, u'X'));
        layout.push_back(
            {"", std::max(forms::unscaled(pixels), kTickColumnWidth), column.numeric ? Qt::AlignRight : Qt::AlignLeft});
    }
    reset(layout);
    for (int column = 1; column < Cols(); ++column)
        setTextMatrix(0, column, columnAt(column).heading);
}

std::vector<double> LookupList::widths() const {
    std::vector<double> twips;
    for (int column = 1; column < Cols(); ++column)
        twips.push_back(ColWidth(column));
    return twips;
}

void LookupList::setWidths(const std::vector<double>& widths) {
    int column = 0;
    for (const double twips : widths)
        setColWidth(++column, static_cast<int>(std::lround(twips)));
}

int LookupList::IndiceColumna(const QString& heading) const {
    for (int column = 1; column < Cols(); ++column) {
        if (sameCode(columnAt(column).heading, heading))
            return column;
    }
    return 0;
}

int LookupList::append(QStringList cells, bool ticked) {
    cells.prepend(tickMark(ticked));
    return addRow(cells);
}

QString LookupList::cell(int row, const QString& heading) const {
    const int column = IndiceColumna(heading);
    return column ? TextMatrix(row, column) : QString();
}

int LookupList::selectedRow() const {
    return Row() > 0 && Row() < Rows() ? Row() : 0;
}

void LookupList::select(int row) {
    if (row < 1 || row >= Rows())
        return;
    const int sideways = horizontalScrollBar()->value();
    setRow(row);
    horizontalScrollBar()->setValue(sideways);
}

/// A row that was selected while the list was hidden has not been scrolled to.
void LookupList::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        select(selectedRow());
}

int LookupList::Busqueda(int column, const QString& text) const {
    const QString sought = text.trimmed();
    for (int row = 1; row < Rows(); ++row) {
        if (TextMatrix(row, column).trimmed().startsWith(sought, Qt::CaseInsensitive))
            return row;
    }
    return 0;
}

bool LookupList::isTicked(int row) const {
    return TextMatrix(row, kTickColumn) == tickMark(true);
}

void LookupList::setTicked(int row, bool ticked) {
    setTextMatrix(row, kTickColumn, tickMark(ticked));
}
