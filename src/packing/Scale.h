#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "packing/frmProps.h"
#include "platform/os/SerialPort.h"
#include "platform/text/Currency.h"

/// The scale at the end of the serial port: opens it, asks for weights, and tells the operator of the line's troubles.
class Scale {
public:
    Scale();

    std::function<void(Currency kilos)> weighed;
    /// A request got no readable reply, so the last weight no longer says what is on the scale.
    std::function<void()> readingLost;
    std::function<void(const QString& line)> statusChanged;

    /// Opens the port afresh with the stored settings. False when those were refused, and no opening was tried.
    bool AbrirComm();
    bool isOpen() const { return m_port.isOpen(); }
    /// Closes the settings dialog too.
    void close();
    /// Does not wait for the dialog.
    void showSettings() { m_settings.showModeless(); }

    /// On a closed port the request goes nowhere.
    void requestWeight();

private:
    void MSComm1_OnComm(os::SerialPort::Event event);
    void receive();
    void showStatus(const QString& text) const;
    void showPortError(const QString& text);

    os::SerialPort m_port;
    frmProps m_settings{m_port};
    /// What has come of the awaited reply.
    QByteArray m_buffer;
    QTimer m_replyDue;
    bool m_errorShown = false;
};
