#pragma once

// Drives screens as the operator does. Everything acts on the window in front: the modal one when there is one,
// else the screen shown last. Controls go by their objectName ("cmdSalir", "txtfields(3)", the toolbar's "GRABAR"),
// and bound boxes also by their DataField. Using a control that is missing, hidden or disabled fails the test.
// After each test, forms left open are closed.

#include "support/Printers.h"

#include <QWidget>

#include <functional>

class FlexGrid;

namespace ui {

/// Throws when no window is shown.
QWidget& front();
/// Whether a window of this name is shown.
bool isOpen(const QString& window);
/// Makes `window` the one in front, showing it when it is hidden.
void activate(QWidget& window);
/// Lets pending events, deferred checks and deletions run. Every action below ends with it.
void settle();
/// Closes every form; a fixture calls it before it takes away the database that they use.
void closeScreens();

/// Throws when there is no such control.
QWidget& control(const QString& name);
template <class Control>
Control& find(const QString& name) {
    return dynamic_cast<Control&>(control(name));
}

/// Keys go to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void type(const QString& text);
/// Types `text` over the focused box's text, and presses Enter.
void enter(const QString& text);
/// A mouse click, which moves the focus as a real one does. Also triggers a menu item.
void click(const QString& name);
/// Clicks into a box and types `text` over what it holds; the focus stays there.
void fill(const QString& name, const QString& text);
/// `fill`, then Enter.
void enter(const QString& name, const QString& text);
/// Picks an item of a combo box, or a tab, by its text.
void choose(const QString& name, const QString& item);

/// The text of a box, label, button or combo box.
QString text(const QString& name);
bool isEnabled(const QString& name);
bool isVisible(const QString& name);
/// The DataField of the focused bound box, else the focused control's name.
QString focused();

using Rows = std::vector<std::vector<QString>>;
/// Every cell below the fixed rows, trimmed.
Rows rows(const FlexGrid& grid);
Rows rows(const QString& grid);
void clickCell(const QString& grid, int row, int col);
void doubleClickCell(const QString& grid, int row, int col);

/// Scripts the next modal window of this name: `script` runs with it in front and must close it. A modal window
/// without a script fails the test and is closed, and so does a script whose window never came.
///
///     ui::whenShown("Lib_FrmCons3", [] { ui::press(Qt::Key_Return); });
///     ui::press(Qt::Key_F5);
void whenShown(const QString& window, std::function<void()> script);
/// From now on, until the test ends, a modal window without a script is closed without failing the test.
void tolerateWindows();

/// Whether a handler has ended the program during this test.
bool programEnded();

} // namespace ui
