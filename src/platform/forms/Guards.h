#pragma once

// Scope guards for work that takes a while. The banner's is in Dll_Display.h.

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

class Form;

/// Shows the busy pointer.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

/// Keeps a widget from being painted while it is half filled.
class RepaintLock {
public:
    explicit RepaintLock(QWidget& widget);
    ~RepaintLock();
    Q_DISABLE_COPY_MOVE(RepaintLock)

private:
    QPointer<QWidget> m_widget;
    bool m_wasEnabled;
};

/// Lets the event loop run from inside a loop, at most every 50 ms.
class Pacer {
public:
    Pacer();
    /// Whether it was time to.
    bool yield();
    void yieldNow();

private:
    QElapsedTimer m_sinceYield;
};

/// Unwinds long work whose screen is being closed. It is no error: no step sees it, and its handler ends silently.
struct WorkStopped {};

/// Long work on a screen. The pointer is busy, the `commands` that would start it again are off, an Enter presses
/// no button on the screen, and closing the screen waits until the work has stopped.
///
///     LongWork work(*this, {m_load, m_export});
///     for (const Recordset& row : rows) {
///         work.yield();
///         ...
class LongWork {
public:
    /// `owner` is the form or any widget on it.
    explicit LongWork(QWidget& owner, const QList<QWidget*>& commands = {});
    ~LongWork();
    Q_DISABLE_COPY_MOVE(LongWork)

    /// Cheap enough for every row. Throws `WorkStopped` once the screen has been asked to close.
    void yield();

private:
    QPointer<Form> m_form;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_focusDuring;
    QList<QPointer<QWidget>> m_disabled;
    BusyCursor m_cursor;
    Pacer m_pacer;
};
