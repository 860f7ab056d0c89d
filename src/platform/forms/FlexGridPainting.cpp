// Where the grid's cells lie on screen, and how they are painted. Only the cells in sight cost anything.

#include "platform/forms/FlexGrid.h"

#include "platform/forms/Units.h"
#include "platform/text/Regional.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPadding = 3;
constexpr int kBorderReach = 3;
constexpr int kScrollStep = 30;
constexpr QSize kUsualSize(420, 160);

QFont cellFont(QFont font, bool bold) {
    font.setBold(font.bold() || bold);
    return font;
}

QString oneLine(QString text) {
    return text.replace("\r\n", " ").replace(u'\n', u' ').replace(u'\r', u' ').trimmed();
}

} // namespace

QSize FlexGrid::sizeHint() const {
    return kUsualSize;
}

int FlexGrid::rowPixels() const {
    return std::max(fontMetrics().height() + 2 * kPadding - 1, forms::toPixels(m_rowHeight));
}

/// The width that the cell needs to show its text whole.
int FlexGrid::textPixels(int row, int col) const {
    const QString text = oneLine(TextMatrix(row, col));
    const CellStyle look = style(row, col);
    const int picture = look.picture > 0 ? rowPixels() : 0;
    if (text.isEmpty())
        return picture;
    return picture + QFontMetrics(cellFont(font(), look.bold)).horizontalAdvance(text) + 2 * kPadding + 2;
}

const std::vector<int>& FlexGrid::edges() const {
    if (!m_edges.empty())
        return m_edges;
    m_edges.push_back(0);
    for (int col = 0; col < Cols(); ++col) {
        const Column& each = column(col);
        int pixels = each.width > kHiddenColWidth ? forms::scaled(each.width) : 0;
        // A sliver of a column is a separator, whatever its heading.
        if (pixels > 4 * kPadding && !each.dragged && m_fixedRows > 0 && Rows() > 0)
            pixels = std::max(pixels, textPixels(0, col));
        m_edges.push_back(m_edges.back() + pixels);
    }
    return m_edges;
}

int FlexGrid::fixedPixels() const {
    return edges()[static_cast<size_t>(std::min(m_fixedCols, Cols()))];
}

int FlexGrid::pageRows() const {
    return std::max(1, viewport()->height() / rowPixels() - m_fixedRows);
}

QRect FlexGrid::cellRect(int row, int col) const {
    column(col);
    const int left = edges()[static_cast<size_t>(col)];
    const int width = edges()[static_cast<size_t>(col) + 1] - left;
    const int line = row < m_fixedRows ? row : row - verticalScrollBar()->value();
    const int height = rowPixels();
    return {col < m_fixedCols ? left : left - horizontalScrollBar()->value(), line * height, width, height};
}

FlexGrid::Cell FlexGrid::cellAt(QPoint position) const {
    const int line = position.y() / rowPixels();
    const int row = line < m_fixedRows ? line : line + verticalScrollBar()->value();
    const int x = position.x() < fixedPixels() ? position.x() : position.x() + horizontalScrollBar()->value();
    const int col = static_cast<int>(std::ranges::upper_bound(edges(), x) - edges().begin()) - 1;
    return position.y() >= 0 && row < Rows() && col >= 0 && col < Cols() ? Cell{row, col} : Cell{};
}

/// The column whose right border can be dragged from here, else -1.
int FlexGrid::borderAt(QPoint position) const {
    const Cell cell = cellAt(position - QPoint(kBorderReach, 0));
    if (cell.row < 0 || cell.row >= m_fixedRows)
        return -1;
    return std::abs(cellRect(0, cell.col).right() - position.x()) <= kBorderReach ? cell.col : -1;
}

void FlexGrid::updateScrollBars() {
    verticalScrollBar()->setRange(0, std::max(0, Rows() - m_fixedRows - pageRows()));
    verticalScrollBar()->setPageStep(pageRows());
    horizontalScrollBar()->setRange(0, std::max(0, edges().back() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(kScrollStep);
}

void FlexGrid::refresh() {
    m_refreshPending = false;
    updateScrollBars();
    if (isEditing())
        m_editor->setGeometry(cellRect(m_row, m_col).adjusted(1, 1, -2, -2));
    viewport()->update();
    if (m_announcedEdges != edges()) {
        m_announcedEdges = edges();
        emit columnsMoved();
    }
}

void FlexGrid::reveal(int row, int col) {
    // A hidden grid has no size yet to scroll by.
    if (!isVisible() || row >= Rows() || col >= Cols())
        return;
    updateScrollBars();
    if (row >= m_fixedRows)
        setTopRow(std::clamp(TopRow(), row - pageRows() + 1, row));
    if (col >= m_fixedCols) {
        const int lastAllowed = edges()[static_cast<size_t>(col)] - fixedPixels();
        const int firstAllowed = edges()[static_cast<size_t>(col) + 1] - viewport()->width();
        horizontalScrollBar()->setValue(std::min(std::max(horizontalScrollBar()->value(), firstAllowed), lastAllowed));
    }
}

void FlexGrid::resizeEvent(QResizeEvent* /*event*/) {
    m_edges.clear();
    updateScrollBars();
    changed();
}

void FlexGrid::scrollContentsBy(int dx, int /*dy*/) {
    changed();
    if (dx != 0)
        emit columnsMoved();
}

/// A text that does not fit its cell shows whole in a tool tip.
bool FlexGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto [row, col] = cellAt(help->pos());
    if (row < 0 || textPixels(row, col) <= cellRect(row, col).width())
        return QAbstractScrollArea::viewportEvent(event);
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(TextMatrix(row, col).trimmed()), viewport(),
                       cellRect(row, col));
    return true;
}

void FlexGrid::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const int lines = viewport()->height() / rowPixels() + 1;
    // From the right, so that the fixed columns cover those that are scrolled under them.
    std::vector<int> inSight;
    for (int col = Cols() - 1; col >= 0; --col) {
        if (cellRect(0, col).intersects(viewport()->rect()))
            inSight.push_back(col);
    }
    // A row at a time, since a row that the grid makes on demand is made whole.
    for (int line = 0; line < lines; ++line) {
        const int row = line < m_fixedRows ? line : line + verticalScrollBar()->value();
        if (row >= Rows())
            break;
        for (const int col : inSight)
            paintCell(painter, row, col);
    }
}

QColor FlexGrid::background(int row, int col) const {
    if (const QColor own = CellBackColor(row, col); own.isValid())
        return own;
    if (isFixed(row, col))
        return palette().color(QPalette::Window).darker(104);
    const bool alternate = m_alternate.isValid() && (row - m_fixedRows) % 2 == 1;
    return alternate ? m_alternate : palette().color(QPalette::Base);
}

Qt::Alignment FlexGrid::alignment(int row, int col, const QString& text) const {
    if (const int own = style(row, col).alignment)
        return Qt::Alignment(own);
    if (const Qt::Alignment ofColumn = column(col).alignment)
        return ofColumn;
    if (row < m_fixedRows)
        return Qt::AlignHCenter;
    return regional::parseNumber(text) ? Qt::AlignRight : Qt::AlignLeft;
}

void FlexGrid::paintCell(QPainter& painter, int row, int col) const {
    const QRect cell = cellRect(row, col);
    const bool fixed = isFixed(row, col);
    const bool current = !fixed && row == m_row && col == m_col;
    painter.fillRect(cell, background(row, col));
    QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
    if (current && hasFocus()) {
        painter.setPen(accent);
        painter.drawRect(cell.adjusted(0, 0, -2, -2));
    }
    // A tint, so that the colours which carry a meaning stay readable under it.
    if (m_highlight == Highlight::Row ? !fixed && row == m_row : current && hasFocus()) {
        accent.setAlpha(hasFocus() ? 70 : 45);
        painter.fillRect(cell, accent);
    }
    // The borders as thin fills, the same pixels as lines in a plain pen, without setting up a line for each; on a
    // scaled screen a line's ends reach further, and lines they stay.
    const QColor border = palette().color(QPalette::Window).darker(fixed ? 128 : 110);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
        painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), border);
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), border);
    } else {
        painter.setPen(border);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    }

    QRect content = cell.adjusted(kPadding, 0, -kPadding - 1, -1);
    if (const QPixmap picture = CellPicture(row, col); !picture.isNull()) {
        const QSize room(content.height() - 2, content.height() - 2);
        QRect place({}, picture.size().scaled(room.boundedTo(picture.size()), Qt::KeepAspectRatio));
        place.moveCenter({content.left() + room.width() / 2, content.center().y()});
        painter.drawPixmap(place, picture);
        content.setLeft(content.left() + cell.height());
    }
    const QString text = oneLine(TextMatrix(row, col));
    if (text.isEmpty())
        return;
    const QColor own = CellForeColor(row, col);
    painter.setPen(own.isValid() ? own : palette().color(QPalette::Text));
    painter.setFont(cellFont(font(), CellFontBold(row, col)));
    painter.drawText(content, static_cast<int>(alignment(row, col, text) | Qt::AlignVCenter),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, content.width()));
}
