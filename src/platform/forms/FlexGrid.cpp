// The grid's content and current cell. FlexGridPainting.cpp shows it, and FlexGridInput.cpp takes keys and clicks.

#include "platform/forms/FlexGrid.h"

#include "platform/forms/Events.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

/// Wider than any desktop, and small enough for the widths of all columns to be added up.
constexpr int kWidestColumn = 150'000;

Error noSuchCell() {
    return {errors::kOutOfRange, "La celda está fuera de la grilla"};
}

QRgb stored(const QColor& colour) {
    return colour.isValid() ? colour.rgb() : 0;
}

QColor restored(QRgb colour) {
    return colour != 0 ? QColor(colour) : QColor();
}

} // namespace

FlexGrid::FlexGrid(const QString& name) : m_columns(2), m_editor(new QLineEdit(viewport())) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    m_cells.setRowCount(2);
    m_editor->setObjectName("txtEdit");
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->setProperty("keepsEscape", true);
    m_editor->installEventFilter(this);
}

FlexGrid::~FlexGrid() {
    m_editor->removeEventFilter(this);
}

void FlexGrid::requireCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw noSuchCell();
}

const FlexGrid::Column& FlexGrid::column(int col) const {
    if (col < 0 || col >= Cols())
        throw noSuchCell();
    return m_columns[static_cast<size_t>(col)];
}

FlexGrid::Column& FlexGrid::columnToChange(int col) {
    column(col);
    m_edges.clear();
    changed();
    return m_columns[static_cast<size_t>(col)];
}

CellStyle FlexGrid::style(int row, int col) const {
    requireCell(row, col);
    return m_cells.style(row, col);
}

CellStyle& FlexGrid::styleToChange(int row, int col) {
    requireCell(row, col);
    changed();
    return m_cells.styleToChange(row, col);
}

/// Keeps the current cell inside the grid, and out of the fixed cells while there are others.
void FlexGrid::shapeChanged() {
    const int row = std::max(0, std::min(std::max(m_row, m_fixedRows), Rows() - 1));
    const int col = std::max(0, std::min(std::max(m_col, m_fixedCols), Cols() - 1));
    if (row != m_row || col != m_col)
        cancelEdit();
    m_row = row;
    m_col = col;
    m_edges.clear();
    changed();
}

/// However many changes a handler makes, the window follows once.
void FlexGrid::changed() {
    if (!std::exchange(m_refreshPending, true))
        QMetaObject::invokeMethod(this, &FlexGrid::refresh, Qt::QueuedConnection);
}

void FlexGrid::setRows(int rows) {
    m_cells.setRowCount(std::max(0, rows));
    shapeChanged();
}

void FlexGrid::setCols(int cols) {
    cols = std::max(0, cols);
    if (cols < Cols())
        m_cells.dropColumnsFrom(cols);
    m_columns.resize(static_cast<size_t>(cols));
    shapeChanged();
}

void FlexGrid::setFixedRows(int rows) {
    m_row = m_fixedRows = std::max(0, rows);
    shapeChanged();
}

void FlexGrid::setFixedCols(int cols) {
    m_col = m_fixedCols = std::max(0, cols);
    shapeChanged();
}

void FlexGrid::reset(std::span<const GridColumn> columns) {
    setRows(0);
    Clear();
    m_columns.clear();
    QStringList headings;
    for (const GridColumn& each : columns) {
        m_columns.push_back({each.width, each.alignment});
        headings << each.heading;
    }
    m_col = m_fixedCols;
    addRow(headings);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void FlexGrid::Clear() {
    cancelEdit();
    m_cells.clear();
    m_pictures.clear();
    m_pictureNumbers.clear();
    shapeChanged();
}

int FlexGrid::addRow(const QStringList& texts) {
    if (texts.size() > Cols())
        throw noSuchCell();
    const int row = Rows();
    m_cells.insertRow(row);
    m_cells.setTexts(row, texts);
    shapeChanged();
    return row;
}

void FlexGrid::addSourceRow(int number) {
    m_cells.appendFromSource(number);
    shapeChanged();
}

void FlexGrid::insertRow(int row) {
    if (row < 0 || row > Rows())
        throw noSuchCell();
    commitEdit();
    m_cells.insertRow(row);
    shapeChanged();
}

void FlexGrid::removeRow(int row) {
    requireCell(row, 0);
    commitEdit();
    m_cells.removeRow(row);
    shapeChanged();
}

void FlexGrid::Sort(int col, Qt::SortOrder order) {
    column(col);
    commitEdit();
    m_cells.sort(m_fixedRows, col, order);
    changed();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    requireCell(row, col);
    return m_cells.text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    requireCell(row, col);
    m_cells.setText(row, col, text);
    if (row < m_fixedRows)
        m_edges.clear();
    changed();
}

QStringList FlexGrid::rowTexts(int row) const {
    if (row < 0 || row >= Rows())
        throw noSuchCell();
    QStringList texts = m_cells.texts(row);
    texts.resize(Cols());
    return texts;
}

GridRow FlexGrid::rowCells(int row) const {
    if (row < 0 || row >= Rows())
        throw noSuchCell();
    GridRow cells = m_cells.cells(row);
    cells.texts.resize(Cols());
    return cells;
}

void FlexGrid::setCellNumber(int row, int col, double value, CellNumber::Shown shown) {
    requireCell(row, col);
    m_cells.setNumber(row, {col, value, shown});
}

int FlexGrid::findCol(const QString& heading) const {
    for (int col = 0; col < Cols() && Rows() > 0; ++col) {
        if (sameCode(TextMatrix(0, col), heading))
            return col;
    }
    return -1;
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    return restored(style(row, col).background);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& colour) {
    styleToChange(row, col).background = stored(colour);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    return restored(style(row, col).text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& colour) {
    styleToChange(row, col).text = stored(colour);
}

bool FlexGrid::CellFontBold(int row, int col) const {
    return style(row, col).bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    styleToChange(row, col).bold = bold;
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
    styleToChange(row, col).alignment = static_cast<quint8>((alignment & Qt::AlignHorizontal_Mask).toInt());
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    const size_t number = style(row, col).picture;
    return number > 0 ? m_pictures[number - 1] : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    quint32& number = m_pictureNumbers[picture.cacheKey()];
    if (number == 0 && !picture.isNull()) {
        m_pictures.push_back(picture);
        number = static_cast<quint32>(m_pictures.size());
    }
    styleToChange(row, col).picture = number;
}

void FlexGrid::setRowBackColor(int row, const QColor& colour) {
    for (int col = Cols() - 1; row >= 0 && row < Rows() && col >= m_fixedCols; --col)
        setCellBackColor(row, col, colour);
}

void FlexGrid::setRowFontBold(int row, bool bold) {
    for (int col = Cols() - 1; row >= 0 && row < Rows() && col >= m_fixedCols; --col)
        setCellFontBold(row, col, bold);
}

void FlexGrid::setAlternateColor(const QColor& colour) {
    m_alternate = colour;
    changed();
}

void FlexGrid::setHighlight(Highlight highlight) {
    m_highlight = highlight;
    changed();
}

int FlexGrid::ColWidth(int col) const {
    return column(col).width;
}

void FlexGrid::setColWidth(int col, int twips) {
    Column& changing = columnToChange(col);
    changing.width = twips < 0 ? kDefaultColWidth : std::min(twips, kWidestColumn);
    changing.dragged = false;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) {
    columnToChange(col).alignment = alignment & Qt::AlignHorizontal_Mask;
}

void FlexGrid::fitColumn(int col) {
    // Measuring is slow, so only texts near the longest so far are measured.
    qsizetype longest = 0;
    int pixels = 0;
    for (int row = 0; row < Rows(); ++row) {
        const qsizetype length = TextMatrix(row, col).size();
        if (length > longest || (2 * length > longest && row < 1000))
            pixels = std::max(pixels, textPixels(row, col));
        longest = std::max(longest, length);
    }
    setColWidth(col, pixels > 0 ? forms::unscaled(pixels + 1) : kDefaultColWidth);
}

void FlexGrid::setRowHeight(int twips) {
    m_rowHeight = twips;
    changed();
}

void FlexGrid::setCurrentCell(int row, int col) {
    requireCell(row, col);
    if (row != m_row || col != m_col) {
        commitEdit();
        emit leaveCell(m_row, m_col);
        // Those handlers may have changed the grid.
        if (row >= Rows() || col >= Cols())
            return;
        m_row = row;
        m_col = col;
        emit enterCell(row, col);
    }
    reveal(m_row, m_col);
    changed();
}

int FlexGrid::TopRow() const {
    return m_fixedRows + verticalScrollBar()->value();
}

void FlexGrid::setTopRow(int row) {
    updateScrollBars();
    verticalScrollBar()->setValue(row - m_fixedRows);
}
