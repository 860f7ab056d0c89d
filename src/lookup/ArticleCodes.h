#pragma once

#include "platform/text/Codes.h"

/// An article's id, or any of its other codes, as the database stores it.
inline QString storedArticleCode(const QString& code) {
    constexpr int kWidth = 25;
    return Utilidades::FormatoCodigo(code, kWidth);
}
