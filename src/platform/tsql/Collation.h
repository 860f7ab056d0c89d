#pragma once

// How texts compare: case and trailing blanks never count, leading blanks always do, and blank <
// punctuation < digits < letters. An accented letter sorts beside its plain one.
// Indexes are stored in this order, so changing it corrupts existing databases.

#include <QString>

namespace tsql {

/// How far a comparison looks. `Exact` is a binary collation's: case and accents count, and characters compare by their
/// code, but trailing blanks still do not count. Of two operands, the later kind in this list wins.
enum class Accents { Count, Ignored, Exact };

/// The name under which SQLite knows the collation.
constexpr const char* collationName(Accents accents) {
    switch (accents) {
    case Accents::Count:
        return "CI_AS";
    case Accents::Ignored:
        return "CI_AI";
    case Accents::Exact:
        return "BIN2";
    }
    return "CI_AS";
}

/// Compares two UTF-8 texts: negative, zero or positive.
int compareText(const char* a, int aSize, const char* b, int bSize, Accents accents);

/// The index of the first occurrence of `wanted` at or after `from`; -1 if none or if it is empty.
qsizetype findText(QStringView text, QStringView wanted, qsizetype from, Accents accents);

/// LIKE, with %, _, [a-c] and [^a-c]. The value's trailing blanks need not be matched.
/// `escape` is null when the pattern has no escape character.
bool isLike(QStringView value, QStringView pattern, QChar escape, Accents accents);

} // namespace tsql
