#include "platform/forms/Application.h"

#include "platform/data/LockWait.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/Form.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QThread>
#include <QTranslator>

#include <algorithm>

namespace {

constexpr int kFontPoints = 9;
/// In pixels: as plain as the colour of a focused text box.
constexpr int kFocusPen = 3;

bool takenByForm(QObject& receiver, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || !receiver.isWidgetType())
        return false;
    auto* form = qobject_cast<Form*>(static_cast<QWidget&>(receiver).window());
    return form && form->previewKey(static_cast<const QKeyEvent&>(event));
}

/// Fusion, which follows a palette on every desktop, as the skins need. Fusion marks the focus with a thin line, or
/// not at all on a list, so that someone working by keyboard could hardly tell where the Tab key had left them: every
/// control but a text box, which takes the focus colour, gets a thick frame in the highlight colour instead.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget) && !takesFocusColour(widget))
            markFocus(*option, *painter);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)
            markFocus(*option, *painter);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox || control == CC_ToolButton || control == CC_SpinBox)
            markFocus(*option, *painter);
    }

    /// A list or a grid keeps room in its frame for the mark, which its rows would cover otherwise.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
        const bool marked = qobject_cast<const QAbstractScrollArea*>(widget) && !takesFocusColour(widget);
        return metric == PM_DefaultFrameWidth && marked ? std::max(pixels, kFocusPen) : pixels;
    }

private:
    /// The boxes that show the focus by their colour.
    static bool takesFocusColour(const QWidget* widget) {
        return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
    }

    static void markFocus(const QStyleOption& option, QPainter& painter) {
        if (!option.state.testFlag(State_HasFocus))
            return;
        painter.save();
        QPen pen(option.palette.color(QPalette::Highlight), kFocusPen);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(option.rect).adjusted(kFocusPen / 2.0, kFocusPen / 2.0, -kFocusPen / 2.0, -kFocusPen / 2.0));
        painter.restore();
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Faena");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto* spanish = new QTranslator(this);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(spanish);

    setStyle(new ProgramStyle);
    setFont(QFont(QStringList{"Liberation Sans", "Arial"}, kFontPoints));
    forms::applySkin(forms::kDefaultSkin);
    setWindowIcon(forms::icon(forms::Glyph::Program));
    // Windows belong to the application's thread; a connection of another one waits unseen. A statement may also
    // run after the application object has gone, as the program ends.
    const auto onWindowsThread = [] { return qApp && QThread::currentThread() == qApp->thread(); };
    data::setLockWaitObserver([onWindowsThread](bool waiting) {
        if (onWindowsThread())
            gCartel().showLockWait(waiting);
    });
    data::setServerCallObserver([onWindowsThread](bool busy) {
        if (!onWindowsThread())
            return;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return takenByForm(*receiver, *event) || QApplication::notify(receiver, event);
    } catch (...) {
        forms::guarded([] { throw; });
        return true;
    }
}
