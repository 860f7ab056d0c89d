#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QSerialPort;

namespace os {

/// The device behind port `number`: what $FAENA_COM<number> names (a USB adapter, a pseudo-terminal), else the
/// computer's own port.
QString serialDevice(int number);

/// A serial port, set up in the terms in which the suite stores it. Nothing here waits; what fails throws `Error`.
class SerialPort {
public:
    static constexpr int kLastPort = 16;

    /// By their stored numbers.
    enum class Flow { None, XonXoff, Rts, XonRts };
    /// The line's news, and from `Break` on its errors. The system's driver reports only some of them.
    enum class Event {
        Receive = 2,
        Cts,
        Dsr,
        Cd,
        Ring,
        EndOfFile,
        Break = 1001,
        CtsTimeout,
        DsrTimeout,
        Framing,
        Overrun = 1006,
        CdTimeout,
        ReceiveOverflow,
        Parity,
        TransmitFull,
        ControlBlock,
        /// The device is gone, and the port has closed.
        Lost,
    };

    /// How characters are framed, as the text "9600,N,8,1" says it.
    struct Format {
        int speed = 9600;
        /// E, O, N, M or S.
        QChar parity = u'N';
        int dataBits = 8;
        int stopBits = 1;

        /// Throws for a text that is no format, or one that the system cannot give a port.
        static Format parse(const QString& text);
    };

    SerialPort();
    ~SerialPort();
    Q_DISABLE_COPY_MOVE(SerialPort)

    /// Called from the event loop, so it must not throw.
    std::function<void(Event)> OnComm;

    int CommPort() const { return m_number; }
    /// Counts from the next `open`.
    void setCommPort(int number);
    const Format& Settings() const { return m_format; }
    void setSettings(const Format& format);
    Flow Handshaking() const { return m_flow; }
    void setHandshaking(Flow flow);

    bool isOpen() const;
    void open();
    void close();
    /// Throws only when the port is closed: not every device knows the break signal.
    void clearBreak();

    void send(const QByteArray& bytes);
    /// All that has arrived.
    QByteArray takeInput();
    void discardInput();

private:
    void apply(const Format& format, Flow flow);
    void requireOpen() const;
    void watchLines();
    void raiseLater(Event event);

    std::unique_ptr<QSerialPort> m_port;
    QTimer m_lineWatch;
    int m_lines = 0;
    int m_number = 1;
    Format m_format;
    Flow m_flow = Flow::None;
};

} // namespace os
