#include "platform/forms/Application.h"

#include "platform/data/LockWait.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/Form.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace {

constexpr int kFontPoints = 9;
/// In pixels: as plain as the colour of a focused text box.
constexpr int kFocusPen = 3;
/// In device pixels. Qt's raster engine hands a translucent fill of 96 spans or more to its thread pool in pieces and
/// waits for them; a line or a gradient gives a span for each row, and a band this tall gives fewer than that.
constexpr int kBandPixels = 24;

/// Paints `paint` in bands of rows across `area`, each clipped to its own rows, so that no line or stretched picture is
/// tall enough to be spread over threads that the window's thread must then wait for. Each pixel is painted once, as by
/// one call: the first and last bands reach beyond the area, and a painter that scales paints in one go. Only for what
/// Fusion paints without a clip of its own, which would replace the band's.
void inBands(QPainter& painter, const QRect& area, const std::function<void()>& paint) {
    if (painter.deviceTransform().type() > QTransform::TxTranslate || area.height() <= kBandPixels) {
        paint();
        return;
    }
    constexpr int kFar = 1 << 20;
    for (int top = area.top(); top <= area.bottom(); top += kBandPixels) {
        const int from = top == area.top() ? -kFar : top;
        const int to = top + kBandPixels > area.bottom() ? kFar : top + kBandPixels;
        painter.save();
        painter.setClipRect(QRect(-kFar, from, 2 * kFar, to - from), Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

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
        if (element == PE_FrameGroupBox && option->rect.height() > kBandPixels)
            drawGroupBoxFrame(*option, *painter, widget);
        else if (element == PE_FrameTabWidget)
            inBands(*painter, option->rect, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
        else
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
    /// Fusion stretches a translucent picture over a group box's frame, which is slow to paint in bands and the same
    /// every time for a size: it is painted once, and copied.
    void drawGroupBoxFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget) const {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const QString key = QString("faena-groupbox-%1-%2-%3-%4-%5")
                                .arg(option.rect.width())
                                .arg(option.rect.height())
                                .arg(option.fontMetrics.height())
                                .arg(box && box->isCheckable())
                                .arg(box && box->title().isEmpty());
        QPixmap frame;
        if (!QPixmapCache::find(key, &frame)) {
            frame = QPixmap(option.rect.size());
            frame.fill(Qt::transparent);
            QPainter onFrame(&frame);
            QStyleOption atCorner = option;
            atCorner.rect.moveTopLeft({0, 0});
            inBands(onFrame, atCorner.rect,
                    [&] { QProxyStyle::drawPrimitive(PE_FrameGroupBox, &atCorner, &onFrame, widget); });
            onFrame.end();
            QPixmapCache::insert(key, frame);
        }
        // Copied as it is, it is blended in one go, except where only parts of the window are painted.
        inBands(painter, option.rect, [&] { painter.drawPixmap(option.rect.topLeft(), frame); });
    }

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
