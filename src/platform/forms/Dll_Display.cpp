#include "platform/forms/Dll_Display.h"

#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kFrames = 12;
constexpr int kFrameMs = 100;
constexpr double kOpacity = 200.0 / 255;
constexpr int kLinePoints = 12;
constexpr int kLongestWaitForWindowMs = 200;
/// The first updates are never skipped: what follows them is often one long query.
constexpr int kPromptUpdates = 4;
/// The bar counts in steps of this many, since its range is of `int`.
constexpr int kBarSteps = 1000;
constexpr auto kCancelText = "&Cancelar";

/// A ring of dots with a fading tail.
class Spinner : public QWidget {
public:
    Spinner() {
        setObjectName("Image1");
        setFixedHeight(forms::toPixels(975));
        startTimer(kFrameMs);
    }

private:
    void timerEvent(QTimerEvent* /*event*/) override {
        m_frame = (m_frame + 1) % kFrames;
        update();
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.translate(QRectF(rect()).center());
        QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
        for (int dot = 0; dot < kFrames; ++dot) {
            colour.setAlpha(255 - 19 * ((m_frame - dot + kFrames) % kFrames));
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(0, -0.38 * height()), 0.07 * height(), 0.07 * height());
            painter.rotate(360.0 / kFrames);
        }
    }

    int m_frame = 0;
};

} // namespace

/// The banner's window.
class Lbf_CtrlDisplay : public Form {
public:
    Lbf_CtrlDisplay() : Form("Lbf_CtrlDisplay", "Procesando Datos") {
        using namespace forms;
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowOpacity(kOpacity);
        setDesignSize(7845, 2790);
        setColours(*this, Qt::white, Qt::black);

        QFont large = font();
        large.setPointSize(kLinePoints);
        large.setBold(true);
        for (size_t line = 0; line < lines.size(); ++line) {
            lines[line] = dataLabel(QString("LblCtrol(%1)").arg(line), {});
            lines[line]->setAlignment(Qt::AlignCenter);
            lines[line]->setFont(large);
        }
        cancel = button("CmdDisplayCancelar", kCancelText, [this] {
            cancelled = true;
            cancel->setText("Abortado");
        });
        // The banner never has the focus, so its button's Alt+C and Escape must work from the screen behind it.
        for (const QKeySequence& keys : {cancel->shortcut(), QKeySequence(Qt::Key_Escape)}) {
            auto* shortcut = new QShortcut(keys, cancel);
            shortcut->setContext(Qt::ApplicationShortcut);
            connect(shortcut, &QShortcut::activated, cancel, &QPushButton::click);
            connect(shortcut, &QShortcut::activatedAmbiguously, cancel, &QPushButton::click);
            m_cancelKeys.push_back(shortcut);
        }
        bar = new QProgressBar;
        bar->setObjectName("PrgAvance");
        bar->setTextVisible(false);
        bar->setRange(0, kBarSteps);
        bar->hide();
        setLayout(column({lines[0], lines[1], lines[2], new Spinner, bar, row({stretch, cancel, stretch})}));
    }

    void allowCancel(bool allowed) {
        cancel->setVisible(allowed);
        for (QShortcut* shortcut : m_cancelKeys)
            shortcut->setEnabled(allowed);
    }

    void keepOnTop(bool onTop) {
        m_onTop = onTop;
        raiseAboveAll(onTop);
    }

    /// Hides the banner and leaves it as it was made, for the next to show it.
    void putAway() {
        hide();
        for (QLabel* line : lines)
            line->clear();
        cancelled = false;
        cancel->setText(kCancelText);
        allowCancel(false);
        bar->hide();
        bar->setRange(0, kBarSteps);
        bar->setValue(0);
        if (m_onTop)
            keepOnTop(false);
    }

    /// A banner that was put away opens again on the screen of the window behind it.
    void followOpener() {
        const QWidget* opener = QApplication::activeWindow();
        QScreen* wanted = opener ? opener->screen() : nullptr;
        if (wanted && wanted != screen())
            move(wanted->availableGeometry().center() - rect().center());
    }

    std::array<QLabel*, 3> lines{};
    QPushButton* cancel;
    QProgressBar* bar;
    bool cancelled = false;

private:
    void raiseAboveAll(bool above) {
        // Through the native window, since the widget's own setter would hide it.
        createWinId();
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, above);
    }

    bool event(QEvent* event) override {
        // On top it would cover a message box, and the program would seem to hang.
        if (m_onTop && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked))
            raiseAboveAll(event->type() == QEvent::WindowUnblocked);
        // The banner takes no focus, but some window systems activate every window that they show: the screen
        // behind it would turn to its inactive colours, and its keys would go to the banner's button.
        if (event->type() == QEvent::WindowActivate && windowHandle() && windowHandle()->transientParent())
            windowHandle()->transientParent()->requestActivate();
        return Form::event(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    bool m_onTop = false;
    std::vector<QShortcut*> m_cancelKeys;
};

Lbf_CtrlDisplay& Dll_Display::window() {
    if (!m_window)
        m_window = new Lbf_CtrlDisplay;
    return static_cast<Lbf_CtrlDisplay&>(*m_window);
}

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar, const QStringList& lines) {
    openWindow(Titulo, PermiteCancelar, lines);
    m_updates = 0;
}

void Dll_Display::openWindow(const QString& title, bool cancellable, const QStringList& lines) {
    const bool reused = m_window;
    Lbf_CtrlDisplay& banner = window();
    if (reused)
        banner.followOpener();
    banner.setWindowTitle(title);
    for (qsizetype line = 0; line < std::min<qsizetype>(lines.size(), banner.lines.size()); ++line)
        banner.lines[static_cast<size_t>(line)]->setText(lines[line]);
    banner.allowCancel(cancellable);
    banner.showModeless();
    // Nothing can be painted until the window system has mapped the window, and the caller is about to block.
    // Most window systems map it at once, so look before sleeping.
    const QDeadlineTimer deadline(kLongestWaitForWindowMs);
    for (;;) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!isOpen() || m_window->windowHandle()->isExposed() || deadline.hasExpired())
            break;
        QThread::msleep(1);
    }
}

bool Dll_Display::CartelMostrar(const Line& L1, const Line& L2, const Line& L3) {
    const std::array texts{&L1, &L2, &L3};
    for (size_t line = 0; line < texts.size(); ++line) {
        if (const Line& text = *texts[line])
            window().lines[line]->setText(*text);
    }
    if (m_updates < kPromptUpdates) {
        ++m_updates;
        m_pacer.yieldNow();
    } else {
        m_pacer.yield();
    }
    // A handler that ran meanwhile may have closed the banner.
    return m_window && window().cancelled;
}

void Dll_Display::CartelAvance(qint64 done, qint64 total) {
    QProgressBar& bar = *window().bar;
    // Work whose end is not known is often one long call, which the next updates must not leave unpainted.
    if (total <= 0 && bar.maximum() > 0)
        m_updates = 0;
    bar.setMaximum(total > 0 ? kBarSteps : 0);
    bar.setValue(total > 0 ? static_cast<int>(std::clamp(done, qint64{0}, total) * kBarSteps / total) : 0);
    bar.show();
}

void Dll_Display::CartelCerrar() {
    // Made once: a window of its own, with its fonts, takes as long to make and show as a short listing to read.
    if (m_window)
        window().putAway();
}

void Dll_Display::Siempre_Visible(bool onTop) {
    window().keepOnTop(onTop);
}

bool Dll_Display::isOpen() const {
    return m_window && m_window->isVisible();
}

void Dll_Display::showLockWait(bool waiting) {
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_openedForWait = !isOpen();
        if (m_openedForWait) {
            openWindow("Base de datos ocupada", false);
        } else {
            m_linesBeforeWait.emplace();
            for (const QLabel* line : window().lines)
                *m_linesBeforeWait << line->text();
        }
        Lbf_CtrlDisplay& banner = window();
        banner.lines[0]->setText("Otro puesto está grabando");
        banner.lines[1]->setText({});
        banner.lines[2]->setText("Espere por favor");
        banner.repaint();
        return;
    }
    QApplication::restoreOverrideCursor();
    if (m_openedForWait) {
        CartelCerrar();
    } else if (isOpen() && m_linesBeforeWait) {
        for (qsizetype line = 0; line < m_linesBeforeWait->size(); ++line)
            window().lines[static_cast<size_t>(line)]->setText(m_linesBeforeWait->at(line));
        window().repaint();
    }
    m_openedForWait = false;
    m_linesBeforeWait.reset();
}

Dll_Display& gCartel() {
    static Dll_Display banner;
    return banner;
}
