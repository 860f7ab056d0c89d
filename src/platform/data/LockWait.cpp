#include "platform/data/LockWait.h"

#include <QThread>

namespace data {
namespace {

/// A shorter wait is not worth a banner that would only flicker.
constexpr int kQuietWaitMs = 300;
constexpr int kPauseMs = 10;

std::function<void(bool)>& observer() {
    static std::function<void(bool)> told;
    return told;
}

std::function<void(bool)>& callObserver() {
    static std::function<void(bool)> told;
    return told;
}

} // namespace

void setServerCallObserver(std::function<void(bool busy)> told) {
    callObserver() = std::move(told);
}

const std::function<void(bool busy)>& serverCallObserver() {
    return callObserver();
}

ServerCall::ServerCall() : m_told(static_cast<bool>(callObserver())) {
    if (m_told)
        callObserver()(true);
}

ServerCall::~ServerCall() {
    if (m_told && callObserver())
        callObserver()(false);
}

void setLockWaitObserver(std::function<void(bool waiting)> told) {
    observer() = std::move(told);
}

const std::function<void(bool waiting)>& lockWaitObserver() {
    return observer();
}

bool LockWait::tryAgain(int attempt, int limitMs) {
    if (attempt == 0)
        m_since.start();
    if (m_since.hasExpired(limitMs))
        return false;
    if (!m_told && m_since.hasExpired(kQuietWaitMs) && observer()) {
        m_told = true;
        m_telling = true;
        observer()(true);
        m_telling = false;
    }
    QThread::msleep(kPauseMs);
    return true;
}

void LockWait::end() {
    if (!m_told)
        return;
    m_told = false;
    if (observer())
        observer()(false);
}

} // namespace data
