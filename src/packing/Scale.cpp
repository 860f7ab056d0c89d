#include "packing/Scale.h"

#include "packing/PortStore.h"
#include "packing/ScaleProtocol.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTime>

using namespace packing;
using os::SerialPort;
using Event = SerialPort::Event;

namespace {

/// Enough for a request and its reply at the lowest speed.
constexpr int kReplyTimeMs = 1500;

struct EventText {
    Event event;
    /// Null for an event that is passed over.
    const char* text;
};
constexpr EventText kEventTexts[] = {
    {Event::Cts, "Detectado cambio en CTS"},
    {Event::Dsr, "Detectado cambio en DSR"},
    {Event::Cd, "Detectado cambio en CD"},
    {Event::Ring, "El teléfono está sonando"},
    {Event::EndOfFile, "Detectado el final del archivo"},
    {Event::Break, "Parada recibida"},
    {Event::CtsTimeout, "Soprepasado el tiempo de espera de CTS"},
    {Event::DsrTimeout, "Sobrepasado el tiempo de espera de DSR"},
    {Event::Framing, nullptr},
    {Event::Overrun, "Error de sobrecarga"},
    {Event::CdTimeout, "Sobrepasado el tiempo de espera de detección de portadora"},
    {Event::ReceiveOverflow, "Desbordamiento en el búfer de recepción"},
    {Event::Parity, nullptr},
    {Event::TransmitFull, "Búfer de transmisión lleno"},
    {Event::ControlBlock, "Error recibiendo DCB"},
};

const char* textOf(Event event) {
    const auto* found = std::ranges::find(kEventTexts, event, &EventText::event);
    return found == std::end(kEventTexts) ? "Error o evento desconocido" : found->text;
}

void applyStoredSettings(SerialPort& port) {
    if (const QString format = portSetting("Settings"); !format.isEmpty())
        port.setSettings(SerialPort::Format::parse(format));
    if (const QString number = portSetting("CommPort"); !number.isEmpty())
        port.setCommPort(Utilidades::AEntero(number));
    if (const QString flow = portSetting("Handshaking"); !flow.isEmpty())
        port.setHandshaking(static_cast<SerialPort::Flow>(Utilidades::AEntero(flow)));
}

} // namespace

Scale::Scale() {
    m_port.OnComm = [this](Event event) { forms::guarded([&] { MSComm1_OnComm(event); }); };
    m_replyDue.setSingleShot(true);
    m_replyDue.setInterval(kReplyTimeMs);
    forms::on(&m_replyDue, &QTimer::timeout, &m_replyDue, [this] { readingLost(); });
}

bool Scale::AbrirComm() {
    m_port.close();
    m_buffer.clear();
    if (!tellingErrors([this] { applyStoredSettings(m_port); }, Icon::Warning))
        return false;
    for (const auto step : {&SerialPort::open, &SerialPort::clearBreak}) {
        if (tellingErrors([&] { (m_port.*step)(); }, Icon::Warning))
            continue;
        // A window that is already shown cannot become modal.
        m_settings.hide();
        m_settings.showModal();
    }
    return true;
}

void Scale::close() {
    m_settings.close();
    m_port.close();
    m_replyDue.stop();
}

void Scale::requestWeight() {
    // The remains of a reply that stopped short must not be joined to the next one.
    m_buffer.clear();
    if (!ignoringErrors("Scale.requestWeight", [this] { m_port.send(QByteArray(1, kWeightRequest)); }))
        readingLost();
    else if (!m_replyDue.isActive())
        m_replyDue.start();
}

void Scale::MSComm1_OnComm(Event event) {
    if (event == Event::Receive)
        return receive();
    const char* text = textOf(event);
    if (!text)
        return;
    showStatus(text);
    if (event >= Event::Break)
        showPortError(text);
}

void Scale::receive() {
    m_buffer += m_port.takeInput();
    if (m_buffer.size() < LargoTrama(m_buffer))
        return;
    const QByteArray reply = std::exchange(m_buffer, {});
    m_port.discardInput();
    if (reply.trimmed().isEmpty())
        return;
    m_replyDue.stop();
    if (const auto kilos = weightOf(reply)) {
        weighed(*kilos);
    } else {
        showStatus("Lectura ilegible");
        readingLost();
    }
}

void Scale::showStatus(const QString& text) const {
    statusChanged("Estado:" + text + ' ' + QTime::currentTime().toString("hh:mm:ss"));
}

void Scale::showPortError(const QString& text) {
    readingLost();
    // The automatic reading goes on behind the box, and must not pile more on top of it.
    if (m_errorShown)
        return;
    const QScopedValueRollback shown(m_errorShown, true);
    QApplication::beep();
    const Message message{.text = text,
                          .title = "Haga clic en Cancelar para salir, clic en Aceptar para ignorar.",
                          .buttons = Buttons::OkCancel};
    if (showMessage(message) == Answer::Cancel)
        m_port.close();
}
