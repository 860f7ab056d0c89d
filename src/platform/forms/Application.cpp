#include "platform/forms/Application.h"

#include "platform/data/LockWait.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/Form.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"
#include "platform/os/HeldInput.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCache>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace {

/// Spanish for the words of Qt's print dialog that Qt's own catalogue leaves in English.
class PrintDialogWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        struct Word {
            const char* context;
            const char* source;
            const char* spanish;
        };
        static constexpr Word kWords[] = {
            {"QPrintSettingsOutput", "Pages", "Páginas"},
            {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
            {"QPrintSettingsOutput", "Off", "No"},
            {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
            {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
            {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
        };
        if (!context || !source)
            return {};
        for (const Word& word : kWords) {
            if (std::strcmp(context, word.context) == 0 && std::strcmp(source, word.source) == 0)
                return QString::fromUtf8(word.spanish);
        }
        return {};
    }
};

constexpr int kFontPoints = 9;
/// In pixels: as plain as the colour of a focused text box.
constexpr int kFocusPen = 3;
/// In device pixels. Qt's raster engine hands a translucent fill of 96 spans or more to its thread pool in pieces and
/// waits for them; a line or a gradient gives a span for each row, and a band this tall gives fewer than that.
constexpr int kBandPixels = 24;
/// Qt's raster engine hands a span list this long to its thread pool.
constexpr int kPooledSpans = 96;
/// In device pixels: a band of a scroll bar or a progress bar. Fusion blends each of its lines and outlines there
/// apart, a span per pixel, so that a band this long gives fewer than the thread pool takes; a shorter one would
/// cost more instructions, since every band paints the whole bar under its clip.
constexpr int kBarBandPixels = 64;
/// In pixels: how far Fusion paints beyond a control's rectangle, as a slider's outline and a bar's shadow do.
constexpr int kOverhang = 2;
/// The most that the style keeps of the text boxes that it painted, in bytes: a few hundred boxes.
constexpr qsizetype kRememberedBytes = 8 << 20;

/// What `painter` may paint, in its own coordinates, which it maps to the device's by moving them only: a window
/// repaints only what changed.
QRect paintableArea(QPainter& painter) {
    const QRegion system = painter.paintEngine()->systemClip();
    QRect device =
        system.isEmpty() ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : system.boundingRect();
    device.translate(-qRound(painter.deviceTransform().dx()), -qRound(painter.deviceTransform().dy()));
    if (painter.hasClipping())
        device &= painter.clipBoundingRect().toAlignedRect();
    return device;
}

/// Paints `paint` in bands of rows across `area`, each clipped to its own rows, so that no line or stretched picture is
/// tall enough to be spread over threads that the window's thread must then wait for. Each pixel is painted once, as by
/// one call: the first and last bands reach beyond the area, a band that the painter may not paint is left out, and a
/// painter that scales paints in one go. Only for what Fusion paints without a clip of its own, which would replace the
/// band's.
void inBands(QPainter& painter, const QRect& area, const std::function<void()>& paint) {
    if (painter.deviceTransform().type() > QTransform::TxTranslate || area.height() <= kBandPixels) {
        paint();
        return;
    }
    constexpr int kFar = 1 << 20;
    const QRect paintable = paintableArea(painter);
    const int firstPaintable = paintable.top();
    const int lastPaintable = paintable.bottom();
    for (int top = area.top(); top <= area.bottom(); top += kBandPixels) {
        const int from = top == area.top() ? -kFar : top;
        const int to = top + kBandPixels > area.bottom() ? kFar : top + kBandPixels;
        if (to <= firstPaintable || from > lastPaintable)
            continue;
        painter.save();
        painter.setClipRect(QRect(-kFar, from, 2 * kFar, to - from), Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

/// Paints `paint`, which paints a control across `area`, in bands of rows (`along` vertical) or of columns. Fusion
/// draws a translucent line a span per pixel, and its gradients a span per row; a band keeps them below what the thread
/// pool takes. Each band is painted on a copy of what lies under the control, clipped to the band: on an image only
/// as large as the band, an outline that it cuts would lose a corner pixel or blend one twice. What Fusion paints
/// under a clip of its own beyond the band is taken back before the next band is painted. The band is then copied onto
/// the painter as it is, so that it is the same as painting there, pixel for pixel. A bar too short for the pool, and
/// a painter that scales or paints on something other than an image, paint in one go.
void onBandImages(QPainter& painter, const QRect& area, Qt::Orientation along,
                  const std::function<void(QPainter&)>& paint) {
    const bool rows = along == Qt::Vertical;
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    const QRect reach = area.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang);
    if ((rows ? reach.height() : reach.width()) < kPooledSpans ||
        painter.deviceTransform().type() > QTransform::TxTranslate || !device ||
        device->devType() != QInternal::Image) {
        paint(painter);
        return;
    }
    const QRect paintable = paintableArea(painter) & reach;
    if (paintable.isEmpty())
        return;
    const QPoint toDevice(qRound(painter.deviceTransform().dx()), qRound(painter.deviceTransform().dy()));
    const QImage under = static_cast<const QImage*>(device)->copy(paintable.translated(toDevice));
    QImage image = under;
    QPainter onBand(&image);
    onBand.setPen(painter.pen());
    onBand.setBrush(painter.brush());
    onBand.setFont(painter.font());
    onBand.setRenderHints(painter.renderHints());
    onBand.setLayoutDirection(painter.layoutDirection());
    onBand.setOpacity(painter.opacity());
    onBand.setCompositionMode(painter.compositionMode());
    onBand.translate(-paintable.topLeft());
    onBand.setBrushOrigin(painter.brushOrigin());
    const int length = rows ? paintable.height() : paintable.width();
    for (int start = 0; start < length; start += kBarBandPixels) {
        const int size = std::min(kBarBandPixels, length - start);
        const QRect band = rows ? QRect(paintable.left(), paintable.top() + start, paintable.width(), size)
                                : QRect(paintable.left() + start, paintable.top(), size, paintable.height());
        const QRect inCopy = band.translated(-paintable.topLeft());
        onBand.save();
        onBand.setClipRect(band);
        // What an earlier band's pass painted here, beyond its own band, is taken back.
        if (start > 0) {
            onBand.save();
            onBand.setOpacity(1.0);
            onBand.setCompositionMode(QPainter::CompositionMode_Source);
            onBand.drawImage(band.topLeft(), under, inCopy);
            onBand.restore();
        }
        paint(onBand);
        onBand.restore();
        painter.save();
        painter.setOpacity(1.0);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(band.topLeft(), image, inCopy);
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
        // A scaled screen is painted as Fusion paints it: a copy would be stretched, or drawn at other pixels.
        if (const std::optional<QString> key = copyKey(element, *option, widget);
            key && option->rect.height() > kBandPixels && painter->deviceTransform().type() <= QTransform::TxTranslate)
            drawCopy(*key, element, *option, *painter, widget);
        else if (element != PE_PanelLineEdit || !drawRemembered(element, *option, *painter, widget))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget) && !takesFocusColour(widget))
            markFocus(*option, *painter);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ProgressBarGroove) {
            const Qt::Orientation along = option->state.testFlag(State_Horizontal) ? Qt::Horizontal : Qt::Vertical;
            onBandImages(*painter, option->rect, along,
                         [&](QPainter& onBand) { QProxyStyle::drawControl(element, option, &onBand, widget); });
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        if (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)
            markFocus(*option, *painter);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar)
            onBandImages(*painter, option->rect, bar->orientation,
                         [&](QPainter& onBand) { QProxyStyle::drawComplexControl(control, option, &onBand, widget); });
        else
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
    /// Fusion paints a tab's frame and a group box's with translucent lines and a stretched translucent picture, which
    /// are slow to paint in bands and the same every time for what the key holds: they are painted once, and copied.
    static std::optional<QString> copyKey(PrimitiveElement element, const QStyleOption& option, const QWidget* widget) {
        if (element != PE_FrameGroupBox && element != PE_FrameTabWidget)
            return std::nullopt;
        const QString size = QString("%1-%2").arg(option.rect.width()).arg(option.rect.height());
        // The group box's picture is the same in any palette and state.
        if (element == PE_FrameGroupBox) {
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            return QString("faena-groupbox-%1-%2-%3-%4")
                .arg(size)
                .arg(option.fontMetrics.height())
                .arg(box && box->isCheckable())
                .arg(box && box->title().isEmpty());
        }
        const auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option);
        if (element != PE_FrameTabWidget || !tabs)
            return std::nullopt;
        const auto rect = [](const QRect& shown) {
            return QString("%1,%2,%3,%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        };
        return QString("faena-tabframe-%1-%2-%3-%4-%5-%6-%7-%8")
            .arg(size)
            .arg(option.palette.cacheKey())
            .arg(option.state.toInt())
            .arg(tabs->shape)
            .arg(rect(tabs->tabBarRect), rect(tabs->selectedTabRect))
            .arg(tabs->lineWidth)
            .arg(tabs->midLineWidth);
    }

    void drawCopy(const QString& key, PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                  const QWidget* widget) const {
        const FrameEdges edges = frameEdges(option, titleHeight(option, widget));
        const QString rowKey = key + "-row";
        QPixmap copy;
        QPixmap row;
        if (!QPixmapCache::find(key, &copy) || (edges.stretched && !QPixmapCache::find(rowKey, &row))) {
            // A frame's edges blend with what lies under it, so the copy keeps its alpha without looking for it.
            copy = QPixmap::fromImage(framePicture(element, option, widget, edges), Qt::NoOpaqueDetection);
            QPixmapCache::insert(key, copy);
            if (edges.stretched) {
                row = copy.copy(0, edges.top, copy.width(), 1);
                QPixmapCache::insert(rowKey, row);
            }
        }
        const QPoint at = option.rect.topLeft();
        // Copied as it is, it is blended in one go, except where only parts of the window are painted.
        if (!edges.stretched) {
            inBands(painter, option.rect, [&] { painter.drawPixmap(at, copy); });
            return;
        }
        const int width = copy.width();
        const int height = option.rect.height();
        const QRect between(at.x(), at.y() + edges.top, width, height - edges.top - edges.bottom);
        inBands(painter, option.rect, [&] {
            painter.drawPixmap(at, copy, QRect(0, 0, width, edges.top));
            painter.drawTiledPixmap(between, row);
            painter.drawPixmap(QPoint(at.x(), at.y() + height - edges.bottom), copy,
                               QRect(0, copy.height() - edges.bottom, width, edges.bottom));
        });
    }

    /// The rows of a frame between its top, with a group box's title, and its bottom are all alike: the frame is
    /// painted only as tall as those edges and one row between them, which is repeated down to its bottom edge.
    struct FrameEdges {
        int top = 0;
        int bottom = 0;
        int painted = 0;
        bool stretched = false;
    };
    static FrameEdges frameEdges(const QStyleOption& option, int title) {
        FrameEdges edges;
        edges.bottom = kBandPixels / 2;
        edges.top = title + edges.bottom;
        edges.painted = std::min(option.rect.height(), edges.top + 1 + edges.bottom);
        edges.stretched = edges.painted < option.rect.height();
        return edges;
    }

    /// How tall Fusion makes a group box's title: as its font, or as its tick box where the font is smaller.
    int titleHeight(const QStyleOption& option, const QWidget* widget) const {
        return std::max({option.fontMetrics.height(), proxy()->pixelMetric(PM_IndicatorHeight, &option, widget),
                         proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, &option, widget)});
    }

    /// What Fusion paints for the frame `element` across `option.rect`, as tall as `edges` paints it, on a transparent
    /// picture: a tall frame takes a few bands, and its copy takes little memory.
    QImage framePicture(PrimitiveElement element, const QStyleOption& option, const QWidget* widget,
                        const FrameEdges& edges) const {
        const QRect whole = option.rect;
        QImage painted(whole.width(), edges.painted, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter onPicture(&painted);
        // Moved to the corner, with whatever the element's own option says.
        onPicture.translate(-whole.topLeft());
        const QRect part(whole.topLeft(), QSize(whole.width(), edges.painted));
        const auto paint = [&](QStyleOption& shown) {
            shown.rect = part;
            inBands(onPicture, part, [&] { QProxyStyle::drawPrimitive(element, &shown, &onPicture, widget); });
        };
        if (const auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option)) {
            QStyleOptionTabWidgetFrame shown = *tabs;
            paint(shown);
        } else if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
            QStyleOptionFrame shown = *frame;
            paint(shown);
        } else {
            QStyleOption shown = option;
            paint(shown);
        }
        onPicture.end();
        return painted;
    }

    /// Paints `element` as it was painted before, where it was painted with the same option on the same pixels: a
    /// screen shows many text boxes of one size and look on one ground, and Fusion paints each with two antialiased
    /// rounded rectangles, which cost far more than copying what they gave. It paints on an image, unscaled and whole;
    /// false, with nothing painted, where it cannot.
    bool drawRemembered(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                        const QWidget* widget) const {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
        const QPaintDevice* device = painter.paintEngine()->paintDevice();
        const QTransform& toDevice = painter.deviceTransform();
        if (!frame || !device || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxTranslate ||
            toDevice.dx() != std::trunc(toDevice.dx()) || toDevice.dy() != std::trunc(toDevice.dy()) ||
            painter.hasClipping() || painter.opacity() != 1.0 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
            option.palette.base().style() != Qt::SolidPattern || (widget && insideSpinOrCombo(*widget)))
            return false;
        const auto& image = *static_cast<const QImage*>(device);
        const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
        // What the window lets the painter paint of the control and the little that Fusion paints beyond it, on the
        // image. It must be a rectangle that the painter may paint whole, so that what is kept is all that was painted;
        // a painter clipped by its caller paints as Fusion does.
        const QRegion system = painter.paintEngine()->systemClip();
        QRect area =
            option.rect.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang).translated(offset) & image.rect();
        if (!system.isEmpty())
            area &= system.boundingRect();
        if (image.depth() != 32 || area.isEmpty() || (!system.isEmpty() && !(QRegion(area) - system).isEmpty()))
            return false;
        const QPoint within = area.topLeft() - option.rect.topLeft() - offset;
        const std::optional<size_t> colours = plainColours(option.palette);
        if (!colours)
            return false;
        const QImage under = image.copy(area);
        // The pixels under it are compared whole; the key holds a few rows of them, so that boxes on other grounds
        // keep copies of their own.
        const auto row = [&](int at) {
            return qHashBits(under.constScanLine(at), static_cast<size_t>(under.width()) * sizeof(QRgb));
        };
        const std::array<qint64, 17> fields{element,
                                            option.rect.width(),
                                            option.rect.height(),
                                            option.state.toInt(),
                                            static_cast<qint64>(*colours),
                                            option.palette.currentColorGroup(),
                                            frame->lineWidth,
                                            frame->midLineWidth,
                                            frame->features.toInt(),
                                            option.direction,
                                            within.x(),
                                            within.y(),
                                            area.width(),
                                            area.height(),
                                            image.format(),
                                            static_cast<qint64>(qHashMulti(0, row(0), row(under.height() / 2))),
                                            static_cast<qint64>(row(under.height() - 1))};
        const QByteArray key(reinterpret_cast<const char*>(fields.data()), sizeof(fields));
        if (const RememberedPaint* before = m_remembered.object(key); before && sameBytes(before->under, under)) {
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(area.topLeft() - offset, before->painted);
            painter.restore();
            return true;
        }
        QProxyStyle::drawPrimitive(element, &option, &painter, widget);
        const auto kept = static_cast<qsizetype>(2 * under.sizeInBytes());
        m_remembered.insert(key, new RememberedPaint{under, image.copy(area)}, kept);
        return true;
    }

    /// The colours of every group and role of `palette`, when each is a plain colour: every box has a palette of its
    /// own, of the same colours.
    static std::optional<size_t> plainColours(const QPalette& palette) {
        size_t seed = 0;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& brush =
                    palette.brush(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role));
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
                    return std::nullopt;
                seed = qHashMulti(seed, brush.style(), brush.color().rgba64());
            }
        return seed;
    }

    /// Two copies of one part of an image, of one format: their bytes are their pixels.
    static bool sameBytes(const QImage& one, const QImage& other) {
        return one.size() == other.size() && one.format() == other.format() &&
               one.sizeInBytes() == other.sizeInBytes() &&
               std::memcmp(one.constBits(), other.constBits(), static_cast<size_t>(one.sizeInBytes())) == 0;
    }

    static bool insideSpinOrCombo(const QWidget& widget) {
        return qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()) ||
               qobject_cast<const QComboBox*>(widget.parentWidget());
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

    /// What was painted over `under`, pixel for pixel.
    struct RememberedPaint {
        QImage under;
        QImage painted;
    };
    mutable QCache<QByteArray, RememberedPaint> m_remembered{kRememberedBytes};
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Faena");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto* spanish = new QTranslator(this);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(spanish);
    // Installed last, so asked first; what it does not know goes on to Qt's catalogue.
    installTranslator(new PrintDialogWords(this));

    setStyle(new ProgramStyle);
    setFont(QFont(QStringList{"Liberation Sans", "Arial"}, kFontPoints));
    forms::applySkin(forms::kDefaultSkin);
    setWindowIcon(forms::icon(forms::Glyph::Program));
    // Windows belong to the application's thread; a connection of another one waits unseen. A statement may also
    // run after the application object has gone, as the program ends.
    const auto onWindowsThread = [] { return qApp && QThread::currentThread() == qApp->thread(); };
    data::setLockWaitObserver([onWindowsThread](bool waiting) {
        // Keys typed at a screen that seems frozen would otherwise all act once the lock is free.
        static std::optional<os::HeldInput> held;
        static int waits = 0;
        if (!onWindowsThread())
            return;
        if (waiting) {
            ++waits;
            if (!held)
                held.emplace();
        }
        gCartel().showLockWait(waiting);
        // Let go from the event loop rather than here: the statement has not returned yet, and letting go delivers
        // what the window system holds, which would let handlers run in the middle of it.
        if (!waiting)
            QTimer::singleShot(0, qApp, [wait = waits] {
                if (wait == waits)
                    held.reset();
            });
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
        return os::HeldInput::drops(*event) || takenByForm(*receiver, *event) || QApplication::notify(receiver, event);
    } catch (...) {
        forms::guarded([] { throw; });
        return true;
    }
}
