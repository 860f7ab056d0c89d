#include "widgets/MsgBoxTemporal.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"

#include <QEventLoop>
#include <QStyle>
#include <QTimer>

using namespace forms;

namespace {

constexpr int kPictureSize = 48;
/// What a timer's milliseconds can hold: more than three weeks.
constexpr int kLongestWait = std::numeric_limits<int>::max() / 1000;

QStyle::StandardPixmap pictureOf(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QStyle::SP_MessageBoxCritical;
    case Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Icon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Icon::None:
        break;
    }
    return QStyle::SP_ComputerIcon;
}

} // namespace

void MostrarMsgBoxTemporal(const QString& message, Icon icon, const QString& title, int seconds) {
    if (MessageSeam::inPlace()) {
        showMessage(message, icon, title);
        return;
    }
    FrmMsgBox box(icon);
    box.Mensaje = message;
    box.Titulo = title;
    box.Espera = seconds;
    box.run();
}

FrmMsgBox::FrmMsgBox(Icon icon) : Form("FrmMsgBox", "Aviso al operador"), m_message(label("LblMensaje")) {
    QLabel* picture = label("Image1");
    picture->setPixmap(style()->standardIcon(pictureOf(icon)).pixmap(kPictureSize));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumWidth(scaled(1020));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    auto* line = named("Line1", new QFrame);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    QPushButton* accept = button("CmdAceptar", "&Aceptar", [this] { close(); });

    setLayout(row({picture, grow(column({grow(m_message), line, row({stretch, grow(accept, 4), stretch})}))}));
    setDialogBorder();
    setDesignSize(6720, 2010);
}

void FrmMsgBox::ActualizarLeyenda() {
    setWindowTitle(Titulo);
    m_message->setText(Mensaje);
    m_message->repaint();
}

void FrmMsgBox::run() {
    ActualizarLeyenda();
    QEventLoop rest;
    QTimer wait;
    wait.setSingleShot(true);
    wait.setTimerType(Qt::PreciseTimer);
    on(&wait, &QTimer::timeout, this, [&] {
        close();
        rest.quit();
    });
    if (Espera > 0)
        wait.start(std::chrono::seconds(std::min(Espera, kLongestWait)));
    showModal();
    if (wait.isActive())
        rest.exec();
    leaveIfEnding();
}
