#include "packing/frmProps.h"

#include "packing/PortStore.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/os/SerialPort.h"
#include "platform/text/Codes.h"

#include <QButtonGroup>
#include <QTabWidget>

using namespace packing;
using os::SerialPort;

namespace {

enum Echo { EchoOff, EchoOn };

QStringList portNames() {
    QStringList names;
    for (int number = 1; number <= SerialPort::kLastPort; ++number)
        names << "COM" + QString::number(number);
    return names;
}

/// A column of options, which `group` numbers from 0.
QLayout* options(QButtonGroup& group, const QString& name, const QStringList& texts) {
    QVBoxLayout* layout = forms::column({});
    for (int index = 0; index < texts.size(); ++index) {
        QRadioButton* option = forms::option(QString("%1(%2)").arg(name).arg(index), texts[index]);
        group.addButton(option, index);
        layout->addWidget(option);
    }
    return layout;
}

void selectNumber(QComboBox& list, int number) {
    list.setCurrentIndex(list.findText(QString::number(number)));
}

} // namespace

frmProps::frmProps(SerialPort& port)
    : Form("frmProps", "Propiedades de CommPort"), m_port(port), m_number(forms::dropList("cboPort", portNames())),
      m_speed(forms::dropList("cboSpeed", {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                                           "28800", "38400", "56000", "57600", "115200", "128000", "256000"})),
      m_dataBits(forms::dropList("cboDataBits", {"4", "5", "6", "7", "8"})),
      m_parity(forms::dropList("cboParity", {"Even", "Odd", "None", "Mark", "Space"})),
      m_stopBits(forms::dropList("cboStopBits", {"1", "1.5", "2"})), m_echo(new QButtonGroup(this)),
      m_flow(new QButtonGroup(this)) {
    using namespace forms;
    QGroupBox* connection =
        frame({}, "Preferencias de la conexión",
              fields({{"Bits de datos:", m_dataBits}, {"Paridad:", m_parity}, {"Bits de parada:", m_stopBits}}));
    auto* settings = named("fraSettings", new QWidget);
    settings->setLayout(
        row({grow(column({fields({{"Puerto:", m_number}}), frame({}, "Velocidad máxima", row({m_speed})), connection})),
             column({frame({}, "&Eco", options(*m_echo, "optEcho", {"Desactivado", "Activado"})),
                     frame({}, "Control de &flujo",
                           options(*m_flow, "optFlow", {"Ninguno", "Xon/Xoff", "RTS", "Xon/RTS"}))})}));
    auto* tabs = named("tabSettings", new QTabWidget);
    tabs->addTab(settings, "Propiedades");
    tabs->setFocusPolicy(Qt::NoFocus);

    QPushButton* accept = button("cmdOK", "&Aceptar", [this] { cmdOK_Click(); });
    QPushButton* cancel = button("cmdCancel", "&Cancelar", [this] { close(); });
    accept->setDefault(true);
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        onKey(enter, [=] { (cancel->hasFocus() ? cancel : accept)->click(); });
    setLayout(column({grow(tabs), row({stretch, accept, cancel})}));
    setDialogBorder();
    setDesignSize(6135, 4230);
    closeOnEscape();
}

void frmProps::Form_Load() {
    const SerialPort::Format& format = m_port.Settings();
    selectNumber(*m_speed, format.speed);
    selectNumber(*m_dataBits, format.dataBits);
    selectNumber(*m_stopBits, format.stopBits);
    m_parity->setCurrentIndex(m_parity->findText(format.parity, Qt::MatchStartsWith));
    m_flow->button(static_cast<int>(m_port.Handshaking()))->setChecked(true);
    m_echo->button(EchoOff)->setChecked(true);
    m_number->setCurrentIndex(
        m_number->findText("COM" + QString::number(Utilidades::AEntero(portSetting("CommPort", "1")))));
    m_number->setFocus();
}

QString frmProps::chosenSettings() const {
    return QStringList{m_speed->currentText(), m_parity->currentText().left(1), m_dataBits->currentText(),
                       m_stopBits->currentText()}
        .join(',');
}

void frmProps::changePort(int number) {
    const int former = m_port.CommPort();
    if (number == former)
        return;
    const bool wasOpen = m_port.isOpen();
    m_port.close();
    try {
        m_port.setCommPort(number);
        if (wasOpen)
            m_port.open();
    } catch (const Error&) {
        m_port.setCommPort(former);
        throw;
    }
}

void frmProps::cmdOK_Click() {
    const auto applyAndStore = [this] {
        const int number = m_number->currentIndex() + 1;
        changePort(number);
        m_port.setSettings(SerialPort::Format::parse(chosenSettings()));
        m_port.setHandshaking(static_cast<SerialPort::Flow>(m_flow->checkedId()));
        storePortSetting("Settings", chosenSettings());
        storePortSetting("CommPort", QString::number(number));
        storePortSetting("Handshaking", ' ' + QString::number(m_flow->checkedId()));
        storePortSetting("Echo", m_echo->checkedId() == EchoOn ? "True" : "False");
    };
    if (tellingErrors(applyAndStore, Icon::Warning))
        close();
}
