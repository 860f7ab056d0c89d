#include "widgets/clsMW.h"

#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Messages.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

struct clsMW::Relay {
    Callback callback;
    QList<QEvent::Type> before;
    QList<QEvent::Type> after;
    QMetaObject::Connection windowEnd;
    /// The event that the relay itself is handing to the window.
    QEvent* passing = nullptr;
};

namespace {

constexpr int kTableSize = 32;

void report(const QString& routine, const QString& message) {
    const QString where = "clsMW." + routine;
    logError(where, message);
    showMessage(message + u'.', Icon::Warning, "Error in " + where);
}

bool holds(const QList<QEvent::Type>& table, QEvent::Type message) {
    return table.contains(message) || table.contains(clsMW::kAllMessages);
}

bool zWheelToScroll(QWidget& window, QEvent& event, clsMW::When) {
    auto* bar = qobject_cast<QScrollBar*>(&window);
    if (const auto* grid = qobject_cast<QAbstractScrollArea*>(window.parentWidget()); grid && !bar)
        bar = grid->verticalScrollBar();
    const int turn = static_cast<QWheelEvent&>(event).angleDelta().y();
    if (!bar || turn == 0)
        return false;
    bar->triggerAction(turn < 0 ? QScrollBar::SliderSingleStepAdd : QScrollBar::SliderSingleStepSub);
    return true;
}

} // namespace

bool clsMW::InitMouseWheel(QWidget* window) {
    if (const auto* grid = qobject_cast<QAbstractScrollArea*>(window))
        window = grid->viewport();
    if (!ssc_Subclass(window, zWheelToScroll))
        return false;
    zAddMsg(window, QEvent::Wheel, Before);
    return true;
}

bool clsMW::ssc_Subclass(QWidget* window, Callback callback) {
    if (!window || m_relays.contains(window)) {
        report("ssc_Subclass", window ? "Window handle is already subclassed" : "Invalid window handle");
        return false;
    }
    auto relay = std::make_shared<Relay>();
    relay->callback = std::move(callback);
    relay->windowEnd = connect(window, &QObject::destroyed, this, [this](QObject* ended) { m_relays.erase(ended); });
    m_relays.emplace(window, std::move(relay));
    window->installEventFilter(this);
    return true;
}

void clsMW::release(QObject* window) {
    const auto found = m_relays.find(window);
    if (found == m_relays.end())
        return;
    disconnect(found->second->windowEnd);
    window->removeEventFilter(this);
    m_relays.erase(found);
}

std::vector<QList<QEvent::Type>*> clsMW::tablesOf(QWidget* window, When when) {
    std::vector<QList<QEvent::Type>*> tables;
    const auto found = m_relays.find(window);
    if (found != m_relays.end() && (when & Before))
        tables.push_back(&found->second->before);
    if (found != m_relays.end() && (when & After))
        tables.push_back(&found->second->after);
    return tables;
}

void clsMW::zAddMsg(QWidget* window, QEvent::Type message, When when) {
    for (QList<QEvent::Type>* table : tablesOf(window, when)) {
        if (message == kAllMessages || table->contains(kAllMessages))
            *table = {message};
        else if (table->size() >= kTableSize)
            return report("zAddMsg", "Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
                                     "ALL_MESSAGES instead of specific message values");
        else if (!table->contains(message))
            table->append(message);
    }
}

void clsMW::zDelMsg(QWidget* window, QEvent::Type message, When when) {
    for (QList<QEvent::Type>* table : tablesOf(window, when)) {
        if (message == kAllMessages)
            table->clear();
        else if (!table->removeOne(message))
            return report("zDelMsg", "Message &H" + QString::number(message, 16).toUpper() + " not found in table");
    }
}

bool clsMW::eventFilter(QObject* watched, QEvent* event) {
    const auto found = m_relays.find(watched);
    if (found == m_relays.end() || found->second->passing == event)
        return false;
    const std::shared_ptr<Relay> relay = found->second;
    auto& window = *static_cast<QWidget*>(watched);

    if (holds(relay->before, event->type()) && relay->callback(window, *event, Before))
        return true;
    if (!holds(relay->after, event->type()))
        return false;

    // A filter only runs ahead of the window, so to come after it the relay delivers the event itself.
    const QScopedValueRollback passing(relay->passing, event);
    QCoreApplication::sendEvent(watched, event);
    if (m_relays.contains(watched))
        relay->callback(window, *event, After);
    return true;
}
