#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include <QImage>

/// The image server's picture for a bar code; null when it has none or cannot be reached. Throws
/// `errors::kInvalidPicture` when it sends something else. No file is written.
QImage downloadBarCodePicture(const QString& barCode);
