#include "platform/os/HeldInput.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace os {
namespace {

/// Innermost last.
std::vector<const HeldInput*>& holds() {
    static std::vector<const HeldInput*> open;
    return open;
}

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

/// Only the windows' thread takes input; a step of another thread, or of a program without windows, holds nothing.
bool onWindowsThread() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

HeldInput::HeldInput() : m_holding(onWindowsThread()) {
    if (!m_holding)
        return;
    m_modal = QApplication::activeModalWidget();
    holds().push_back(this);
}

HeldInput::~HeldInput() {
    if (!m_holding)
        return;
    // What came during the step is delivered now, and dropped on its way. The window system may still hold some:
    // syncing with it brings in all that it had been given before the step ended.
    if (QCoreApplication::instance())
        QGuiApplication::sync();
    std::erase(holds(), this);
}

bool HeldInput::drops(const QEvent& event) {
    if (holds().empty() || !isInput(event.type()) || !onWindowsThread())
        return false;
    return QApplication::activeModalWidget() == holds().back()->m_modal.data();
}

} // namespace os
