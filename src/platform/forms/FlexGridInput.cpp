// The grid's mouse, keyboard and in-place editor.

#include "platform/forms/FlexGrid.h"

#include "platform/forms/Events.h"
#include "platform/forms/Units.h"
#include "platform/forms/UtilCampos.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

/// A dragged column stays wide enough to be found again.
constexpr int kNarrowestDrag = 120;

} // namespace

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    m_draggedCol = left ? borderAt(position) : -1;
    const Cell cell = m_draggedCol < 0 ? cellAt(position) : Cell{};
    m_pressed = left ? cell : Cell{};
    if (cell.row >= m_fixedRows && m_fixedCols < Cols())
        setCurrentCell(cell.row, std::max(cell.col, m_fixedCols));
    else if (cell.col >= m_fixedCols && m_row < Rows())
        setCol(cell.col);
    emit mouseDown(event->button(), position);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (m_draggedCol >= 0 && m_draggedCol < Cols()) {
        const int pixels = position.x() - cellRect(0, m_draggedCol).left();
        setColWidth(m_draggedCol, std::max(kNarrowestDrag, forms::unscaled(pixels)));
        columnToChange(m_draggedCol).dragged = true;
    } else {
        viewport()->setCursor(borderAt(position) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* /*event*/) {
    m_draggedCol = -1;
    const auto [row, col] = std::exchange(m_pressed, {});
    if (row >= 0 && row < Rows() && col < Cols())
        emit clicked(row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    m_pressed = {};
    if (const int border = borderAt(position); border >= 0)
        fitColumn(border);
    else if (const auto [row, col] = cellAt(position); row >= 0 && event->button() == Qt::LeftButton)
        emit doubleClicked(row, col);
}

/// The first column in sight from `from` on, in the direction of `step`; the current one when there is none.
int FlexGrid::shownColumn(int from, int step) const {
    for (int col = from; col >= m_fixedCols && col < Cols(); col += step) {
        if (ColWidth(col) > kHiddenColWidth)
            return col;
    }
    return m_col;
}

bool FlexGrid::moveFor(const QKeyEvent& key) {
    if (Rows() <= m_fixedRows || Cols() <= m_fixedCols)
        return false;
    // Where whole rows are chosen, Home and End go to the first and the last one.
    const bool toEndRow = m_highlight == Highlight::Row || key.modifiers().testFlag(Qt::ControlModifier);
    Cell to{m_row, m_col};
    switch (key.key()) {
    case Qt::Key_Up:
        --to.row;
        break;
    case Qt::Key_Down:
        ++to.row;
        break;
    case Qt::Key_PageUp:
        to.row -= pageRows();
        break;
    case Qt::Key_PageDown:
        to.row += pageRows();
        break;
    case Qt::Key_Left:
        to.col = shownColumn(m_col - 1, -1);
        break;
    case Qt::Key_Right:
        to.col = shownColumn(m_col + 1, 1);
        break;
    case Qt::Key_Home:
        to = {toEndRow ? 0 : m_row, shownColumn(m_fixedCols, 1)};
        break;
    case Qt::Key_End:
        to = toEndRow ? Cell{Rows(), m_col} : Cell{m_row, shownColumn(Cols() - 1, -1)};
        break;
    default:
        return false;
    }
    setCurrentCell(std::clamp(to.row, m_fixedRows, Rows() - 1), to.col);
    return true;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    bool taken = true;
    forms::guarded([&] { taken = (keyDown && keyDown(*event)) || moveFor(*event); });
    const QString typed = event->text();
    if (!taken && !typed.isEmpty() && typed[0].isPrint())
        emit keyPress(typed);
    else
        event->setAccepted(taken);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) {
    emit keyUp(event->key());
}

void FlexGrid::focusInEvent(QFocusEvent* /*event*/) {
    commitEdit();
    changed();
    // The frame shows the focus too.
    update();
    emit gotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* /*event*/) {
    changed();
    update();
    emit lostFocus();
}

bool FlexGrid::isEditing() const {
    return !m_editor->isHidden();
}

void FlexGrid::beginEdit(const QString& typed) {
    if (m_row >= Rows() || m_col >= Cols() || isFixed(m_row, m_col))
        return;
    reveal(m_row, m_col);
    m_editor->setText(typed.trimmed().isEmpty() ? TextMatrix(m_row, m_col) : typed);
    m_editor->show();
    refresh();
    m_editor->setFocus();
}

void FlexGrid::commitEdit() {
    if (!isEditing())
        return;
    setTextMatrix(m_row, m_col, m_editor->text());
    cancelEdit();
    emit cellEdited(m_row, m_col);
}

void FlexGrid::cancelEdit() {
    if (!isEditing())
        return;
    // Hiding the focused editor would push the focus on to the control after the grid.
    const bool focused = window()->focusWidget() == m_editor;
    m_editor->clearFocus();
    m_editor->hide();
    if (focused)
        setFocus();
}

bool FlexGrid::editorKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        cancelEdit();
        return true;
    }
    if (!UtilCampos::EsTeclaNavegacion(key.key()) && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return editKeyPress && UtilCampos::FiltrarTecla(*m_editor, key, editKeyPress);
    if (!acceptEdit || acceptEdit(m_editor->text())) {
        commitEdit();
        moveFor(key);
    }
    return true;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_editor || event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    bool taken = true;
    forms::guarded([&] { taken = editorKey(*static_cast<QKeyEvent*>(event)); });
    return taken;
}
