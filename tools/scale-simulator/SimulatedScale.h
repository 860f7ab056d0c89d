#pragma once

#include "platform/text/Currency.h"

#include <QSocketNotifier>

#include <memory>

/// The packing room's scale on a pseudo-terminal. While the event loop runs, it answers every weight request.
class SimulatedScale {
public:
    /// Throws when the system has no pseudo-terminal to give.
    SimulatedScale();
    ~SimulatedScale() { unplug(); }
    Q_DISABLE_COPY_MOVE(SimulatedScale)

    /// What the program opens as its serial port.
    const QString& device() const { return m_device; }
    /// How many requests have come.
    int requests() const { return m_requests; }

    /// Puts a load on the scale, which reads tenths of a kilo.
    void load(Currency kilos);
    /// Makes these bytes the answer; none make the scale silent.
    void answerWith(const QByteArray& reply) { m_reply = reply; }
    /// Takes the device away for good, as pulling out a USB adapter does.
    void unplug();

private:
    void answer();

    int m_master = -1;
    /// Held open so that the terminal outlives the program's closing and reopening of its port.
    int m_slave = -1;
    QString m_device;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_reply;
    int m_requests = 0;
};
