#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

// The keys that the list and the tree have in common.

/// Enter, unless a button of `form` has the focus and takes it. One still held from the screen below chooses nothing.
inline bool acceptsForm(const QKeyEvent& key, const QWidget& form) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat() &&
           !qobject_cast<QAbstractButton*>(form.focusWidget());
}

/// The keys that lead from a search box into the rows.
inline bool movesThroughRows(int key) {
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp;
}
