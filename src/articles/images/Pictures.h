#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Reading a picture, and fitting it into a box.

#include "platform/text/Error.h"

#include <QImage>

namespace errors {
inline constexpr int kInvalidPicture = 481;
} // namespace errors

Error invalidPictureError();

/// Goes by the content, since any format may lie under ".jpg". Null when the file is missing or is no picture, and
/// for a database's file, which nothing but SQLite may open.
QImage loadPicture(const QString& path);
/// The same of bytes already read.
QImage decodePicture(const QByteArray& bytes);

struct PictureSize {
    float width = 0;
    float height = 0;
};

/// The size brought into the box with its proportions kept; it is never enlarged.
PictureSize AjustarProporcion(PictureSize size, PictureSize box);

/// The picture at the size that `AjustarProporcion` gives, in whole pixels.
QImage scaledToFit(const QImage& picture, QSize box);

/// Where a picture is drawn in a preview box: fitted and centred.
QRectF EncuadrarImagen(QSize picture, QSize box);
