#pragma once

// The units in which sizes and colours are stored and handed around.

#include <QColor>

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

/// Exact, for stored geometry.
constexpr int toPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

/// The pixels of a length that must hold text: it grows with the program's font.
int scaled(int twips);
/// The twips that `scaled` turns into `pixels`.
int unscaled(int pixels);

/// A colour number holds red in its low byte: 255 is red, 0x00FFFF yellow.
constexpr QColor colour(qint64 number) {
    return {static_cast<int>(number & 0xFF), static_cast<int>(number >> 8 & 0xFF),
            static_cast<int>(number >> 16 & 0xFF)};
}

} // namespace forms
