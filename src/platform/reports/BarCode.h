#pragma once

#include "platform/reports/Document.h"

namespace reports {

/// The bars of `text` in Code 128, centred in `size` between their quiet zones. Throws Error when
/// the text cannot be encoded, or the bars would be too thin to scan.
Drawing drawCode128(const QString& text, QSizeF size);

} // namespace reports
