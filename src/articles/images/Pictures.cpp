#include "articles/images/Pictures.h"

#include "platform/os/Files.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

/// Takes `amount` off a side, and off the other one in proportion.
void ReducirLado(float& side, float& other, float amount) {
    const float percent = side > 0 ? other * 100 / side : 0;
    side -= amount;
    other = side * percent / 100;
}

PictureSize sizeOf(QSize size) {
    return {static_cast<float>(size.width()), static_cast<float>(size.height())};
}

/// Halves go to the even neighbour.
int wholePixels(float length) {
    return std::max(1, static_cast<int>(std::nearbyint(length)));
}

} // namespace

Error invalidPictureError() {
    return {errors::kInvalidPicture, "La imagen no es válida"};
}

QImage loadPicture(const QString& path) {
    try {
        const auto file = os::openFile(path);
        QImageReader reader(file.get());
        reader.setDecideFormatFromContent(true);
        return reader.read();
    } catch (const Error&) {
        return {};
    }
}

QImage decodePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

PictureSize AjustarProporcion(PictureSize size, PictureSize box) {
    // Nothing would ever fit a box of negative size.
    box = {std::max(box.width, 0.0F), std::max(box.height, 0.0F)};
    for (;;) {
        const bool tooWide = size.width > box.width;
        const bool tooHigh = size.height > box.height;
        if (tooHigh && (!tooWide || size.width < size.height))
            ReducirLado(size.height, size.width, size.height - box.height);
        else if (tooWide)
            ReducirLado(size.width, size.height, size.width - box.width);
        else
            return size;
    }
}

QImage scaledToFit(const QImage& picture, QSize box) {
    if (picture.isNull())
        return {};
    const PictureSize fitted = AjustarProporcion(sizeOf(picture.size()), sizeOf(box));
    return picture.scaled(wholePixels(fitted.width), wholePixels(fitted.height), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

QRectF EncuadrarImagen(QSize picture, QSize box) {
    const PictureSize room = sizeOf(box);
    const PictureSize fitted = AjustarProporcion(sizeOf(picture), room);
    return {(room.width - fitted.width) / 2, (room.height - fitted.height) / 2, fitted.width, fitted.height};
}
