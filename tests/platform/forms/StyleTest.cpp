#include "support/Operator.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

/// The program's style paints its tall frames and long bars in pieces; what it paints must be Fusion's, pixel for
/// pixel.
using Paint = std::function<void(const QStyle&, QPainter&)>;

QImage painted(const QStyle& style, QSize size, const Paint& paint, qreal scale) {
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    // A scaled screen's painter is scaled too.
    image.setDevicePixelRatio(scale);
    image.fill(QApplication::palette().window().color());
    QPainter painter(&image);
    // As the window's painter is, when the control is not at the window's corner.
    painter.translate(3, 5);
    paint(style, painter);
    return image;
}

struct Box : QGroupBox {
    using QGroupBox::QGroupBox;
    QStyleOptionGroupBox option() const {
        QStyleOptionGroupBox shown;
        initStyleOption(&shown);
        return shown;
    }
};

struct Tabs : QTabWidget {
    QStyleOptionTabWidgetFrame option() const {
        QStyleOptionTabWidgetFrame shown;
        initStyleOption(&shown);
        return shown;
    }
};

struct TextBox : QLineEdit {
    QStyleOptionFrame option() const {
        QStyleOptionFrame shown;
        initStyleOption(&shown);
        return shown;
    }
};

struct Bar : QScrollBar {
    using QScrollBar::QScrollBar;
    QStyleOptionSlider option() const {
        QStyleOptionSlider shown;
        initStyleOption(&shown);
        // As the bar paints itself.
        shown.subControls = QStyle::SC_All;
        return shown;
    }
};

struct Progress : QProgressBar {
    QStyleOptionProgressBar option() const {
        QStyleOptionProgressBar shown;
        initStyleOption(&shown);
        return shown;
    }
};

Paint groupBox(QSize size, bool checkable, bool enabled = true, const QString& title = "Filtros", int points = 0) {
    return [=](const QStyle& style, QPainter& painter) {
        Box box(title);
        if (points > 0) {
            QFont font = box.font();
            font.setPointSize(points);
            box.setFont(font);
        }
        box.setCheckable(checkable);
        box.setEnabled(enabled);
        box.resize(size);
        const QStyleOptionGroupBox option = box.option();
        style.drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
    };
}

Paint tabFrame(QSize size) {
    return [=](const QStyle& style, QPainter& painter) {
        Tabs tabs;
        tabs.addTab(new QWidget, "Datos");
        tabs.resize(size);
        QStyleOptionTabWidgetFrame option = tabs.option();
        option.rect = QRect(QPoint(), size);
        style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
    };
}

struct BarLook {
    int value = 200;
    bool enabled = true;
    QStyle::SubControl pressed = QStyle::SC_None;
};

Paint scrollBar(Qt::Orientation along, QSize size, BarLook look = {}) {
    return [=](const QStyle& style, QPainter& painter) {
        Bar bar(along);
        bar.setRange(0, 1000);
        bar.setPageStep(100);
        bar.setValue(look.value);
        bar.setEnabled(look.enabled);
        bar.resize(size);
        QStyleOptionSlider option = bar.option();
        option.activeSubControls = look.pressed;
        if (look.pressed != QStyle::SC_None)
            option.state |= QStyle::State_Sunken;
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    };
}

Paint progressBar(QSize size, int value, Qt::Orientation along = Qt::Horizontal) {
    return [=](const QStyle& style, QPainter& painter) {
        Progress bar;
        bar.setOrientation(along);
        bar.setValue(value);
        bar.resize(size);
        const QStyleOptionProgressBar option = bar.option();
        style.drawControl(QStyle::CE_ProgressBar, &option, &painter, &bar);
    };
}

TEST(ProgramStyle, PaintsTallFramesAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    struct Case {
        const char* what;
        QSize size;
        Paint paint;
        qreal scale = 1;
    };
    const Case cases[] = {
        {"a group box", {377, 301}, groupBox({377, 301}, false)},
        {"the same box, off", {377, 301}, groupBox({377, 301}, false, false)},
        {"a group box that can be ticked", {190, 97}, groupBox({190, 97}, true)},
        {"a low group box", {377, 22}, groupBox({377, 22}, false)},
        {"a group box just taller than its edges", {377, 41}, groupBox({377, 41}, false)},
        {"a tall, narrow group box with no title", {120, 640}, groupBox({120, 640}, false, true, "")},
        {"a group box whose title is lower than its tick box",
         {300, 200},
         groupBox({300, 200}, true, true, "Filtros", 5)},
        {"a tab's frame", {802, 517}, tabFrame({802, 517})},
        {"a low tab's frame", {802, 60}, tabFrame({802, 60})},
        {"a tab's frame at 150 %", {802, 517}, tabFrame({802, 517}), 1.5},
        {"a group box at 125 %", {377, 301}, groupBox({377, 301}, false), 1.25},
        {"a grid's scroll bar", {16, 517}, scrollBar(Qt::Vertical, {16, 517})},
        {"the same at its end, its slider held",
         {16, 517},
         scrollBar(Qt::Vertical, {16, 517}, {1000, true, QStyle::SC_ScrollBarSlider})},
        {"the same, off", {16, 517}, scrollBar(Qt::Vertical, {16, 517}, {0, false})},
        {"a short scroll bar", {16, 40}, scrollBar(Qt::Vertical, {16, 40})},
        {"a scroll bar at 150 %", {16, 517}, scrollBar(Qt::Vertical, {16, 517}), 1.5},
        {"a scroll bar across", {1203, 16}, scrollBar(Qt::Horizontal, {1203, 16})},
        {"the same, its arrow held",
         {1203, 16},
         scrollBar(Qt::Horizontal, {1203, 16}, {500, true, QStyle::SC_ScrollBarAddLine})},
        {"a progress bar", {1203, 22}, progressBar({1203, 22}, 37)},
        {"the same, full", {1203, 22}, progressBar({1203, 22}, 100)},
        {"the same, empty", {1203, 22}, progressBar({1203, 22}, 0)},
        {"a standing progress bar", {22, 300}, progressBar({22, 300}, 61, Qt::Vertical)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const QSize canvas = each.size + QSize(10, 10);
        EXPECT_TRUE(painted(*QApplication::style(), canvas, each.paint, each.scale) ==
                    painted(*fusion, canvas, each.paint, each.scale));
    }
}

/// A window repaints only what changed: the bar's pieces stay within it, where Fusion's slider would too.
TEST(ProgramStyle, RepaintsPartOfABarAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const auto repainted = [](QStyle& style, Qt::Orientation along, QSize size, const QRect& part) {
        QScrollBar bar(along);
        bar.setStyle(&style);
        bar.setRange(0, 1000);
        bar.setPageStep(400);
        bar.setValue(300);
        bar.resize(size);
        QImage image(size + QSize(10, 10), QImage::Format_RGB32);
        image.fill(Qt::white);
        bar.render(&image, QPoint(3, 5), QRegion(part), QWidget::DrawChildren);
        return image;
    };
    for (const auto& [along, size, part] : {std::tuple{Qt::Vertical, QSize(16, 517), QRect(0, 150, 16, 90)},
                                            std::tuple{Qt::Horizontal, QSize(1203, 16), QRect(300, 0, 190, 9)}}) {
        SCOPED_TRACE(along == Qt::Vertical ? "down" : "across");
        EXPECT_TRUE(repainted(*QApplication::style(), along, size, part) == repainted(*fusion, along, size, part));
    }
}

/// Where a window repaints only a part of a tab's frame, the copy's pieces are painted only there, as Fusion's frame
/// would be. (Not a group box's: Fusion's stretched picture rounds its blend otherwise under a clip of several
/// rectangles than under one, so that Fusion's own pixels there depend on the part repainted.)
TEST(ProgramStyle, RepaintsPartOfATabFrameAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const auto repainted = [](QStyle& style, const QRegion& part) {
        QTabWidget tabs;
        tabs.setStyle(&style);
        tabs.addTab(new QWidget, "Datos");
        tabs.resize(802, 517);
        QImage image(tabs.size() + QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
        image.fill(QApplication::palette().window().color());
        tabs.render(&image, QPoint(3, 5), part, QWidget::DrawChildren);
        return image;
    };
    const QRegion part = QRegion(0, 10, 300, 200) + QRegion(250, 100, 400, 400);
    EXPECT_TRUE(repainted(*QApplication::style(), part) == repainted(*fusion, part));
}

} // namespace

/// The style keeps what it painted for a text box over the pixels under it; a box of another look, or on other pixels,
/// is still painted as Fusion paints it.
TEST(ProgramStyle, PaintsTextBoxesAsFusionDoesWhereverTheyStand) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    TextBox plain;
    TextBox off;
    off.setEnabled(false);
    TextBox wide;
    // A box whose palette tells an inactive window from an active one, in the same state: a box that is not shown
    // takes its palette's active colours.
    TextBox tinted;
    QPalette inactiveGreen = tinted.palette();
    inactiveGreen.setColor(QPalette::Inactive, QPalette::Base, Qt::green);
    tinted.setPalette(inactiveGreen);
    const auto paint = [&](const QStyle& style, const QColor& ground) {
        QImage image(420, 130, QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter painter(&image);
        const auto box = [&](const TextBox& shown, QSize size, QPoint at, bool focused = false,
                             std::optional<QPalette::ColorGroup> group = std::nullopt) {
            QStyleOptionFrame option = shown.option();
            option.rect = QRect(QPoint(), size);
            if (group)
                option.palette.setCurrentColorGroup(*group);
            if (focused)
                option.state |= QStyle::State_HasFocus;
            painter.save();
            painter.translate(at);
            style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &shown);
            painter.restore();
        };
        for (const QPoint at : {QPoint(2, 3), QPoint(3, 40), QPoint(60, 50)}) {
            box(plain, {126, 22}, at);
            box(plain, {126, 22}, at + QPoint(140, 0), true);
            box(off, {126, 22}, at + QPoint(280, 0));
        }
        box(wide, {372, 22}, {20, 75});
        box(tinted, {126, 22}, {2, 103}, false, QPalette::Active);
        box(tinted, {126, 22}, {140, 103}, false, QPalette::Inactive);
        return image;
    };
    for (const QColor& ground : {QApplication::palette().window().color(), QColor(Qt::white), QColor(40, 60, 90)}) {
        SCOPED_TRACE(ground.name().toStdString());
        EXPECT_TRUE(paint(*QApplication::style(), ground) == paint(*fusion, ground));
    }
}
