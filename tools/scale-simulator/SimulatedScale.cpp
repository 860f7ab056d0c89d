#include "scale-simulator/SimulatedScale.h"

#include "platform/text/Error.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

constexpr char kRequest = 5;
constexpr char kStartOfText = 2;
constexpr int kDigits = 6;

} // namespace

SimulatedScale::SimulatedScale() : m_master(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    const char* name = m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0 ? ptsname(m_master) : nullptr;
    if (name)
        m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (m_slave < 0 || tcgetattr(m_slave, &mode) != 0) {
        unplug();
        throw Error(errors::kFileAccess, "cannot open a pseudo-terminal");
    }
    cfmakeraw(&mode);
    tcsetattr(m_slave, TCSANOW, &mode);
    m_device = QString::fromLocal8Bit(name);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { answer(); });
    load(0);
}

void SimulatedScale::load(Currency kilos) {
    const QByteArray tenths = QByteArray::number((kilos.abs() * 10).toInteger()).rightJustified(kDigits, '0');
    m_reply = kStartOfText + QByteArray(kilos < 0 ? "-" : "") + tenths + "\r\n";
}

void SimulatedScale::unplug() {
    m_notifier.reset();
    for (int* end : {&m_master, &m_slave}) {
        if (*end >= 0)
            close(std::exchange(*end, -1));
    }
}

void SimulatedScale::answer() {
    for (char received = 0; read(m_master, &received, 1) == 1;) {
        if (received != kRequest)
            continue;
        ++m_requests;
        // A full line loses the reply, as a real one would.
        std::ignore = write(m_master, m_reply.constData(), static_cast<size_t>(m_reply.size()));
    }
}
