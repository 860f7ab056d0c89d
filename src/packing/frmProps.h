#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/Form.h"

class QButtonGroup;
class QComboBox;
namespace os {
class SerialPort;
}

/// The settings of the scale's port: applies them to the port at once, and stores them for its next opening.
class frmProps : public Form {
public:
    explicit frmProps(os::SerialPort& port);

private:
    void Form_Load() override;
    void cmdOK_Click();
    void changePort(int number);
    QString chosenSettings() const;

    os::SerialPort& m_port;
    QComboBox* m_number;
    QComboBox* m_speed;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
    QButtonGroup* m_echo;
    QButtonGroup* m_flow;
};
