#pragma once

// Controls and layouts in few words, so that all screens look alike. The tab order is the order of the layout.
//
//     using namespace forms;
//     setLayout(column({fields({{"Codigo", box("codigo")},
//                               {"Deposito", box("idDeposito"), m_depotName}}),
//                       grow(m_grid),
//                       row({stretch, button("cmdSalir", "&Salir", [this] { close(); })})}));

#include "platform/forms/Events.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class BoundBox;
class QMenu;
class QScrollArea;

namespace forms {

/// Gives a new control its name.
template <class Control>
Control* named(const QString& name, Control* control) {
    control->setObjectName(name);
    return control;
}

/// Always plain text, whatever it is later set to.
QLabel* label(const QString& name, const QString& text = {});
/// A label that shows data, such as the name beside a code: takes the room left, and never widens its window.
QLabel* dataLabel(const QString& name, const QString& text = "...");
/// A bold, centred, wrapping label on a coloured band.
QLabel* notice(const QString& name, const QString& text, const QColor& background, const QColor& textColour);
QPushButton* button(const QString& name, const QString& text, Handler click);
/// A button that leaves the current box unchecked.
QPushButton* cancelButton(const QString& name, const QString& text, Handler click);
/// `toggled` also runs when the program changes the box.
QCheckBox* checkBox(const QString& name, const QString& text, Handler toggled = {});
/// Options of one parent widget exclude each other. `chosen` also runs when the program selects this one.
QRadioButton* option(const QString& name, const QString& text, Handler chosen = {});
QComboBox* dropList(const QString& name, const QStringList& items = {});
/// An unbound box; a width of 0 takes the room there is.
QLineEdit* textBox(const QString& name, int widthTwips = 0);
QAction* menuItem(QMenu* menu, const QString& name, const QString& text, Handler click);

/// One place in a layout: a widget, a layout, a bound box, a caption, or `{}` for nothing.
struct Item {
    Item() = default;
    Item(QWidget* control) : widget(control) {}
    Item(QLayout* controls) : layout(controls) {}
    Item(BoundBox& box);
    Item(const QString& caption);
    Item(const char* caption) : Item(QString(caption)) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int share = 0;
};
using Items = std::initializer_list<Item>;

/// The item takes `share` parts of the spare room of its row or column.
Item grow(Item item, int share = 1);
/// Empty room that grows.
inline const Item stretch = grow({});

QHBoxLayout* row(Items items);
QVBoxLayout* column(Items items);
/// Lines of aligned items, as in {"Caption", box, name}. A line's last item takes the rest of the line.
QGridLayout* fields(std::initializer_list<Items> lines);
QGroupBox* frame(const QString& name, const QString& title, QLayout* content);
/// A borderless container, to show, hide or disable several controls at once.
QWidget* panel(const QString& name, QLayout* content);

/// The part of a window that scrolls, either way, when the window has too little room for it, while what lies around
/// it (a toolbar, the commands, a status bar) stays in sight. It follows the focus; it asks for the room its controls
/// need, and makes do with less.
QScrollArea* scrolling(const QString& name, QLayout* content);

/// For a tab order that differs from the layout's. Call it after `setLayout`.
void tabOrder(Items controls);

/// Scrolls the area to each of its controls that gets the focus. Tab does so by itself, but Enter and the checks move
/// the focus too. A click is left alone: scrolling under the pointer would take the release off the pressed button.
void followFocus(QScrollArea& area);

} // namespace forms
