#include "platform/forms/Units.h"

#include <QApplication>
#include <QFontMetricsF>

#include <algorithm>

namespace forms {

namespace {

/// Lengths in twips are meant for a font whose digits are this wide.
constexpr double kDesignDigitPixels = 6;

double pixelsPerTwip() {
    const double digit = QFontMetricsF(QApplication::font()).horizontalAdvance(u'0');
    return std::max(1.0, digit / kDesignDigitPixels) / kTwipsPerPixel;
}

} // namespace

int scaled(int twips) {
    return qRound(twips * pixelsPerTwip());
}

int unscaled(int pixels) {
    return qRound(pixels / pixelsPerTwip());
}

} // namespace forms
