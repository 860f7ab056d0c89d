#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QWidget;

/// Makes the mouse wheel scroll a grid or a scroll bar by exactly one line per event. It stands on a small relay that
/// calls its owner before or after a window handles chosen events. Failures are logged and shown.
class clsMW : public QObject {
public:
    enum When { Before = 1, After = 2, BeforeAndAfter = Before | After };
    /// Before the window, a true result keeps the event from the window and from the call after it.
    using Callback = std::function<bool(QWidget& window, QEvent& event, When when)>;

    /// Stands for every type of event.
    static constexpr QEvent::Type kAllMessages = QEvent::MaxUser;

    using QObject::QObject;

    /// Any other kind of window keeps its own wheel handling.
    bool InitMouseWheel(QWidget* window);

    /// Starts a relay with empty tables. It ends with the window, with this object or by `release`.
    bool ssc_Subclass(QWidget* window, Callback callback);
    void release(QObject* window);
    /// A window without a relay is left alone.
    void zAddMsg(QWidget* window, QEvent::Type message, When when);
    void zDelMsg(QWidget* window, QEvent::Type message, When when);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Relay;

    std::vector<QList<QEvent::Type>*> tablesOf(QWidget* window, When when);

    /// Shared, so that a callback may release its own relay.
    std::map<QObject*, std::shared_ptr<Relay>> m_relays;
};
