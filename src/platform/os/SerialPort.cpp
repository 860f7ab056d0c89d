#include "platform/os/SerialPort.h"

#include "platform/os/Files.h"
#include "platform/text/Error.h"

#include <QRegularExpression>
#include <QSerialPort>

#include <utility>

namespace os {
namespace {

constexpr int kBadValue = 380;
constexpr int kCannotOpen = 8002;
constexpr int kNotOpen = 8018;

constexpr int kLineWatchMs = 250;
/// What may wait to be sent while the other end holds the line back.
constexpr qint64 kTransmitBuffer = 512;

struct Line {
    QSerialPort::PinoutSignal signal;
    SerialPort::Event event;
};
constexpr Line kLines[] = {
    {QSerialPort::ClearToSendSignal, SerialPort::Event::Cts},
    {QSerialPort::DataSetReadySignal, SerialPort::Event::Dsr},
    {QSerialPort::DataCarrierDetectSignal, SerialPort::Event::Cd},
    {QSerialPort::RingIndicatorSignal, SerialPort::Event::Ring},
};

QSerialPort::Parity parityOf(QChar letter) {
    constexpr QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                                 QSerialPort::MarkParity, QSerialPort::SpaceParity};
    return kParities[std::max<qsizetype>(0, QStringView(u"NEOMS").indexOf(letter))];
}

QSerialPort::FlowControl flowControlOf(SerialPort::Flow flow) {
    switch (flow) {
    case SerialPort::Flow::None:
        return QSerialPort::NoFlowControl;
    case SerialPort::Flow::XonXoff:
        return QSerialPort::SoftwareControl;
    case SerialPort::Flow::Rts:
        return QSerialPort::HardwareControl;
    default:
        throw Error(kBadValue, "El puerto no admite ese control de flujo");
    }
}

bool meansLoss(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError;
}

} // namespace

QString serialDevice(int number) {
    const QString chosen = qEnvironmentVariable(("FAENA_COM" + QByteArray::number(number)).constData());
    return chosen.isEmpty() ? "ttyS" + QString::number(number - 1) : chosen;
}

SerialPort::Format SerialPort::Format::parse(const QString& text) {
    static const QRegularExpression form("^([1-9][0-9]{1,6}),([NEOMS]),([5-8]),([12])$");
    const QRegularExpressionMatch parts = form.match(text.toUpper().remove(u' '));
    if (!parts.hasMatch())
        throw Error(kBadValue, "El puerto no admite la configuración " + text);
    return {parts.captured(1).toInt(), parts.captured(2).at(0), parts.captured(3).toInt(), parts.captured(4).toInt()};
}

SerialPort::SerialPort() : m_port(std::make_unique<QSerialPort>()) {
    QObject::connect(m_port.get(), &QSerialPort::readyRead, &m_lineWatch, [this] {
        if (OnComm)
            OnComm(Event::Receive);
    });
    QObject::connect(m_port.get(), &QSerialPort::errorOccurred, &m_lineWatch,
                     [this](QSerialPort::SerialPortError error) {
                         // An unplugged device stays readable, and would report its failure without end.
                         if (meansLoss(error) && isOpen()) {
                             close();
                             raiseLater(Event::Lost);
                         }
                     });
    m_lineWatch.setInterval(kLineWatchMs);
    m_lineWatch.callOnTimeout([this] { watchLines(); });
}

SerialPort::~SerialPort() = default;

void SerialPort::setCommPort(int number) {
    if (number < 1 || number > kLastPort)
        throw Error(kCannotOpen, "Número de puerto no válido");
    m_number = number;
}

void SerialPort::setSettings(const Format& format) {
    apply(format, m_flow);
}

void SerialPort::setHandshaking(Flow flow) {
    apply(m_format, flow);
}

void SerialPort::apply(const Format& format, Flow flow) {
    const auto set = [this](const Format& wanted, QSerialPort::FlowControl control) {
        return m_port->setBaudRate(wanted.speed) && m_port->setParity(parityOf(wanted.parity)) &&
               m_port->setDataBits(static_cast<QSerialPort::DataBits>(wanted.dataBits)) &&
               m_port->setStopBits(static_cast<QSerialPort::StopBits>(wanted.stopBits)) &&
               m_port->setFlowControl(control);
    };
    if (!set(format, flowControlOf(flow))) {
        const QString reason = m_port->errorString();
        set(m_format, flowControlOf(m_flow));
        throw Error(kBadValue, "El puerto no admite la configuración: " + reason);
    }
    m_format = format;
    m_flow = flow;
}

bool SerialPort::isOpen() const {
    return m_port->isOpen();
}

void SerialPort::open() {
    close();
    const QString device = serialDevice(m_number);
    // The library closes what it cannot use as a port, and with it the locks that this process holds on that file.
    refuseReservedFile(device.contains(u'/') ? device : "/dev/" + device);
    m_port->setPortName(device);
    if (!m_port->open(QIODevice::ReadWrite)) {
        throw Error(kCannotOpen, QString("No se pudo abrir el puerto COM%1 (%2): %3")
                                     .arg(QString::number(m_number), device, m_port->errorString()));
    }
    m_lines = m_port->pinoutSignals().toInt();
    // A device without modem lines refuses the question.
    if (m_port->error() == QSerialPort::NoError)
        m_lineWatch.start();
}

void SerialPort::close() {
    m_lineWatch.stop();
    if (!isOpen())
        return;
    {
        // Closing waits for output that flow control holds back; and a lost device fails this call as well.
        const QSignalBlocker silent(m_port.get());
        m_port->clear(QSerialPort::Output);
    }
    m_port->close();
}

void SerialPort::requireOpen() const {
    if (!isOpen())
        throw Error(kNotOpen, "Operación válida sólo cuando el puerto está abierto");
}

void SerialPort::clearBreak() {
    requireOpen();
    m_port->setBreakEnabled(false);
}

void SerialPort::send(const QByteArray& bytes) {
    requireOpen();
    if (m_port->bytesToWrite() < kTransmitBuffer) {
        m_port->write(bytes);
        return;
    }
    m_port->clear(QSerialPort::Output);
    raiseLater(Event::TransmitFull);
}

QByteArray SerialPort::takeInput() {
    return isOpen() ? m_port->readAll() : QByteArray();
}

void SerialPort::discardInput() {
    if (isOpen())
        m_port->clear(QSerialPort::Input);
}

void SerialPort::watchLines() {
    const int now = m_port->pinoutSignals().toInt();
    const int changed = now ^ std::exchange(m_lines, now);
    for (const Line& line : kLines) {
        if (isOpen() && (changed & line.signal) != 0)
            raiseLater(line.event);
    }
}

/// The handler may show a box or reopen the port, neither of which is safe inside the port's own call.
void SerialPort::raiseLater(Event event) {
    QTimer::singleShot(0, &m_lineWatch, [this, event] {
        if (OnComm)
            OnComm(event);
    });
}

} // namespace os
