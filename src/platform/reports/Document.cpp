#include "platform/reports/Document.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace reports {
namespace {

constexpr double kMmPerPoint = kMmPerInch / 72;

// Text is measured and drawn unhinted at one large size and then scaled, so that its width depends
// neither on the screen nor on the printer.
constexpr int kMasterSize = 100;

QFont masterFont(bool bold) {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPixelSize(kMasterSize);
    font.setBold(bold);
    return font;
}

double scaleOf(const Font& font) {
    return font.size * kMmPerPoint / kMasterSize;
}

} // namespace

double Font::widthOf(const QString& text) const {
    return QFontMetricsF(masterFont(bold)).horizontalAdvance(text) * scaleOf(*this);
}

double Font::lineHeight() const {
    return size * kMmPerPoint * 1.18;
}

double Font::ascent() const {
    return size * kMmPerPoint * 0.94;
}

void Drawing::place(const Drawing& other, QPointF at) {
    for (const Fill& fill : other.fills)
        fills.push_back({fill.area.translated(at), fill.color});
    for (const Text& text : other.texts)
        texts.push_back({text.baseline + at, text.text, text.font, text.color});
    height = std::max(height, at.y() + other.height);
}

void Drawing::paint(QPainter& painter, double dotsPerMmAcross, double dotsPerMmDown) const {
    painter.save();
    painter.scale(dotsPerMmAcross, dotsPerMmDown);
    for (const Fill& fill : fills)
        painter.fillRect(fill.area, fill.color);
    const QTransform millimetres = painter.transform();
    for (const Text& text : texts) {
        painter.setTransform(millimetres);
        painter.translate(text.baseline);
        painter.scale(scaleOf(text.font), scaleOf(text.font));
        painter.setFont(masterFont(text.font.bold));
        painter.setPen(text.color);
        painter.drawText(QPointF(), text.text);
    }
    painter.restore();
}

} // namespace reports
