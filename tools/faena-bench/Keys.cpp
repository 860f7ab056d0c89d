#include "faena-bench/Keys.h"

#include "faena-bench/Rig.h"

#include <QApplication>
#include <QKeyEvent>

namespace bench {
namespace {

void send(Qt::Key key, const QString& typed, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    require(focus != nullptr, "no control has the focus");
    QKeyEvent down(QEvent::KeyPress, key, modifiers, typed);
    QApplication::sendEvent(focus, &down);
    // The press may have moved the focus.
    if ((focus = QApplication::focusWidget())) {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, typed);
        QApplication::sendEvent(focus, &up);
    }
}

} // namespace

QWidget& box(const QWidget& screen, const QString& name) {
    for (QWidget* each : screen.findChildren<QWidget*>()) {
        if (each->property("DataField").toString().compare(name, Qt::CaseInsensitive) == 0)
            return *each;
    }
    return control<QWidget>(screen, name);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    send(key, enter && !modifiers ? QString("\r") : QString(), modifiers);
    QApplication::processEvents();
}

void enter(QWidget& screen, const QString& name, const QString& text) {
    QWidget& typed = box(screen, name);
    typed.setFocus();
    require(typed.hasFocus(), name + " does not take the focus");
    send(Qt::Key_A, {}, Qt::ControlModifier);
    for (const QChar character : text)
        send(static_cast<Qt::Key>(character.toUpper().unicode()), character, {});
    press(Qt::Key_Return);
}

} // namespace bench
