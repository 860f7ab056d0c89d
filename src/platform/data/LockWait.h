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

/// Told true as statements go to a server, and false once its answers are in. A server's driver holds the program's
/// one thread for the whole call and cannot tell a wait for another connection's lock from work, so the busy pointer
/// for every call is what can show such a wait. It runs around the call, so it must not use the connection.
void setServerCallObserver(std::function<void(bool busy)> observer);
const std::function<void(bool busy)>& serverCallObserver();

/// One call to a server, for that observer.
class ServerCall {
public:
    ServerCall();
    ~ServerCall();
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

private:
    /// An observer set during the call is not told of its end.
    bool m_told = false;
};

/// The waits of one connection, from the first to the end of the statement that met them.
class LockWait {
public:
    LockWait() = default;
    ~LockWait() { end(); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    /// After a pause, whether to try the lock again: not once `limitMs` have passed since the first attempt, which
    /// is attempt 0.
    bool tryAgain(int attempt, int limitMs);
    /// Tells the observer that the wait is over, if it was told of it.
    void end();
    /// While the observer is being told of the wait, the one time when something else can run meanwhile.
    bool isTelling() const { return m_telling; }

private:
    QElapsedTimer m_since;
    bool m_told = false;
    bool m_telling = false;
};

} // namespace data
