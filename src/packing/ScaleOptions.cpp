#include "packing/ScaleOptions.h"

#include "app/Settings.h"
#include "packing/Scale.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <limits>

using Utilidades::ANumero;

namespace {

constexpr auto kUsedKey = "UsaBalanzaMenudencias";
constexpr auto kAutomaticKey = "UsaBalanzaMenudenciasAutomatica";
constexpr auto kSecondsKey = "UsaBalanzaMenudenciasSegundo";
constexpr int kUsualSeconds = 3;
constexpr int kMostSeconds = 10;

QLabel* indicator(const QString& name, const QString& text, const QColor& colour) {
    QLabel* made = forms::notice(name, text, colour, Qt::white);
    made->setWordWrap(false);
    made->setMargin(3);
    return made;
}

const char* yesOrNo(const QCheckBox& box) {
    return box.isChecked() ? "SI" : "NO";
}

} // namespace

ScaleOptions::ScaleOptions(Scale& scale)
    : m_scale(scale), m_used(forms::checkBox("ChkBalanza", "Usa Balanza")),
      m_automatic(forms::checkBox("Chkautomatica", "lectura automatica", [this] { runTimer(); })), m_boxes(*this, {}),
      m_seconds(m_boxes.add("TxtSegundos", {.MaxLength = 6, .width = 600})),
      m_on(indicator("ImgOn", "Puerto abierto", Qt::darkGreen)),
      m_off(indicator("iMGoFF", "Puerto cerrado", Qt::darkRed)) {
    using namespace forms;
    QPushButton* configure = button("CmdConfig", "Conf. Balan&za", [this] {
        m_scale.showSettings();
        AbrirComm();
    });
    QLabel* status = dataLabel("lblDesc", {});
    setLayout(row({m_used, m_automatic, m_seconds, "seg.", configure, m_on, m_off, grow(status)}));
    layout()->setContentsMargins({});
    EstadoBalanza();

    m_scale.statusChanged = [status](const QString& line) { status->setText(line); };
    m_seconds.setText(QString::number(kUsualSeconds));
    // Enter takes the seconds, and so does leaving the box in any way; but no box may be shown while the focus is on
    // the move.
    m_seconds.movesOn = false;
    m_seconds.checkOnLeave = BoundBox::LeaveCheck::Never;
    m_boxes.CampoValida = [this](BoundBox& /*box*/) {
        TxtSegundos_LostFocus();
        return true;
    };
    on(m_seconds.lineEdit(), &QLineEdit::editingFinished, this,
       [this] { later(this, [this] { TxtSegundos_LostFocus(); }); });
    on(&m_timer, &QTimer::timeout, this, [this] { m_scale.requestWeight(); });
}

bool ScaleOptions::usesScale() const {
    return m_used->isChecked();
}

void ScaleOptions::load() {
    m_used->setChecked(settingIsYes(kUsedKey));
    if (usesScale())
        AbrirComm();
    m_automatic->setChecked(settingIsYes(kAutomaticKey));
    ignoringErrors("ScaleOptions.load", [this] {
        if (const Currency seconds = ANumero(Cfg(kSecondsKey)); seconds != 0)
            m_seconds.setText(regional::formatNumber(seconds));
    });
    takeInterval();
}

void ScaleOptions::GrabaBalanza() {
    m_timer.stop();
    GrabaDfg(kUsedKey, yesOrNo(*m_used));
    if (usesScale())
        AbrirComm();
    m_scale.close();
    GrabaDfg(kAutomaticKey, yesOrNo(*m_automatic));
    const Currency seconds = ANumero(m_seconds.text());
    GrabaDfg(kSecondsKey, regional::formatNumber(seconds < kMostSeconds ? seconds : kUsualSeconds));
}

void ScaleOptions::AbrirComm() {
    if (m_scale.AbrirComm())
        EstadoBalanza();
}

void ScaleOptions::EstadoBalanza() {
    m_on->setVisible(m_scale.isOpen());
    m_off->setVisible(!m_scale.isOpen());
}

void ScaleOptions::TxtSegundos_LostFocus() {
    if (ANumero(m_seconds.text()) <= kMostSeconds)
        return takeInterval();
    m_seconds.setText(QString::number(kUsualSeconds));
    showMessage({"Maximo 10 segundos"});
}

void ScaleOptions::takeInterval() {
    const qint64 milliseconds = (ANumero(m_seconds.text()) * 1000).toInteger();
    m_timer.setInterval(static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max())));
    runTimer();
}

void ScaleOptions::runTimer() {
    // A timer of no interval would fire without pause.
    if (m_automatic->isChecked() && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}
