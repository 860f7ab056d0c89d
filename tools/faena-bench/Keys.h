#pragma once

// The keyboard, for the measures that work a screen as the clerk does.

#include <QString>
#include <QWidget>

namespace bench {

/// The bound box of `screen` whose field is `name`, or else its control of that name.
QWidget& box(const QWidget& screen, const QString& name);
/// Sends the key to the control that has the focus, and handles what it posts.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Types the text over what `box(screen, name)` holds, and presses Enter.
void enter(QWidget& screen, const QString& name, const QString& text);

} // namespace bench
