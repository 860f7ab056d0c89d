#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include <QString>

#include <functional>

namespace articles {

/// The code for a new article, as it is stored: the highest numeric one plus 1, or the first gap once that would need
/// more than seven digits. Read inside the transaction that inserts the article, it holds the lock that makes another
/// station wait for the same code. `searching` hears of each further candidate. Throws on a failure.
QString nextArticleCode(const std::function<void(const QString& candidate)>& searching = {});

/// How many digits a scale's label has for the article's code.
int scaleLabelDigits();
/// The bar code of an article that is sold by weight and has none: its code with leading zeros.
QString scaleBarCode(const QString& articleCode, int digits);

} // namespace articles
