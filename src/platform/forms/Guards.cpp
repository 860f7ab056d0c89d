#include "platform/forms/Guards.h"

#include "platform/forms/Form.h"

#include <QApplication>

#include <algorithm>

namespace {

constexpr int kYieldIntervalMs = 50;

} // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

RepaintLock::RepaintLock(QWidget& widget) : m_widget(&widget), m_wasEnabled(widget.updatesEnabled()) {
    widget.setUpdatesEnabled(false);
}

RepaintLock::~RepaintLock() {
    if (m_widget && m_wasEnabled)
        m_widget->setUpdatesEnabled(true);
}

Pacer::Pacer() {
    m_sinceYield.start();
}

bool Pacer::yield() {
    if (!m_sinceYield.hasExpired(kYieldIntervalMs))
        return false;
    yieldNow();
    return true;
}

void Pacer::yieldNow() {
    QApplication::processEvents();
    // Events posted during the first pass, such as the repaints that its timers asked for, would otherwise wait for
    // the next yield.
    QApplication::processEvents();
    m_sinceYield.restart();
    forms::leaveIfEnding();
}

LongWork::LongWork(QWidget& owner, const QList<QWidget*>& commands)
    : m_form(qobject_cast<Form*>(owner.window())), m_focusBefore(owner.window()->focusWidget()) {
    if (m_form)
        ++m_form->m_works;
    // A command turned off with the focus would push it on to the next control left on, often the one that closes
    // the screen, which an Enter pressed by habit would then press. The window itself holds it meanwhile.
    if (m_focusBefore && std::ranges::any_of(commands, [&](const QWidget* command) {
            return command == m_focusBefore || command->isAncestorOf(m_focusBefore);
        }))
        owner.window()->setFocus(Qt::OtherFocusReason);
    for (QWidget* command : commands) {
        if (!command->testAttribute(Qt::WA_ForceDisabled)) {
            command->setEnabled(false);
            m_disabled << command;
        }
    }
    m_focusDuring = owner.window()->focusWidget();
}

LongWork::~LongWork() {
    for (const QPointer<QWidget>& command : std::as_const(m_disabled)) {
        if (command)
            command->setEnabled(true);
    }
    // Disabling a command pushed the focus on; it comes back unless someone has put it elsewhere since.
    if (m_focusBefore && m_focusBefore != m_focusDuring && m_focusBefore->window()->focusWidget() == m_focusDuring)
        m_focusBefore->setFocus();
    if (m_form && --m_form->m_works == 0 && m_form->m_closeRequested)
        forms::later(m_form, [form = m_form.data()] { form->close(); });
}

void LongWork::yield() {
    m_pacer.yield();
    if (m_form && m_form->m_closeRequested)
        throw WorkStopped{};
}
