#pragma once

// A statement held off by another connection's lock says so, and the program shows that it waits: the clerk must
// not take a save that waits half a minute for a frozen screen.

#include <QElapsedTimer>

#include <functional>

namespace data {

/// Told true once a statement has waited a moment for another connection's lock, and false when that wait is over.
/// It runs inside the wait, so it must not use the waiting connection.
void setLockWaitObserver(std::function<void(bool waiting)> observer);
const std::function<void(bool waiting)>& lockWaitObserver();

/// The waits of one connection, from the first to the end of the statement that met them.
class LockWait {
public:
    LockWait() = default;
    ~LockWait() { end(); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    /// After a pause, whether to try the lock again: not once `limitMs` have passed since the wait's first attempt.
    bool tryAgain(int attempt, int limitMs);
    /// Tells the observer that the wait is over, if it was told of it.
    void end();
    /// Between the first attempt and `end`.
    bool isWaiting() const { return m_waiting; }

private:
    QElapsedTimer m_since;
    bool m_waiting = false;
    bool m_told = false;
};

} // namespace data
