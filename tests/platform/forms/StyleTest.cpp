#include "support/Operator.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

/// The program's style paints its tall frames in pieces; what it paints must be Fusion's, pixel for pixel.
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

Paint groupBox(QSize size, bool checkable, bool enabled = true) {
    return [=](const QStyle& style, QPainter& painter) {
        Box box("Filtros");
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
        {"a tab's frame", {802, 517}, tabFrame({802, 517})},
        {"a tab's frame at 150 %", {802, 517}, tabFrame({802, 517}), 1.5},
        {"a group box at 125 %", {377, 301}, groupBox({377, 301}, false), 1.25},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const QSize canvas = each.size + QSize(10, 10);
        EXPECT_TRUE(painted(*QApplication::style(), canvas, each.paint, each.scale) ==
                    painted(*fusion, canvas, each.paint, each.scale));
    }
}

} // namespace
