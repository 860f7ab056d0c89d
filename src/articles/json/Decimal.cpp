#include "articles/json/Decimal.h"

#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <algorithm>
#include <optional>

namespace {

using Digits = unsigned __int128;

constexpr Digits kLargest = (Digits(1) << 96) - 1;
constexpr qint64 kLargestScale = 28;
/// Far beyond what a number can use, and small enough to compute with.
constexpr qint64 kExponentBound = 1'000'000'000;

Error typeMismatch() {
    return {errors::kTypeMismatch, "No coinciden los tipos"};
}

/// A number as written: its significant digits times a power of ten.
struct Scientific {
    QString digits;
    qint64 exponent = 0;
};

Scientific scientific(QStringView unsignedText) {
    Scientific number;
    if (const qsizetype e = unsignedText.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0) {
        const auto exponent = regional::parseInteger(unsignedText.mid(e + 1));
        if (!exponent)
            throw typeMismatch();
        number.exponent = std::clamp(*exponent, -kExponentBound, kExponentBound);
        unsignedText.truncate(e);
    }
    number.digits = unsignedText.toString();
    if (const qsizetype point = number.digits.indexOf(u'.'); point >= 0) {
        number.digits.remove(point, 1);
        number.exponent -= number.digits.size() - point;
    }
    if (!regional::isDigits(number.digits))
        throw typeMismatch();
    const auto* const significant =
        std::find_if(number.digits.cbegin(), number.digits.cend(), [](QChar c) { return c != u'0'; });
    number.digits.remove(0, significant - number.digits.cbegin());
    return number;
}

/// Whole numbers of up to 18 digits, most of what a reply holds, need no scientific form.
std::optional<Digits> plainDigits(QStringView digits) {
    constexpr qsizetype kMostPlainDigits = 18;
    if (digits.isEmpty() || digits.size() > kMostPlainDigits)
        return std::nullopt;
    Digits value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

Decimal Decimal::parse(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (const auto digits = plainDigits(negative || text.startsWith(u'+') ? text.mid(1) : text)) {
        Decimal number;
        number.m_digits = *digits;
        number.m_negative = negative && *digits != 0;
        return number;
    }
    const auto [digits, exponent] = scientific(negative || text.startsWith(u'+') ? text.mid(1) : text);
    Decimal number;
    if (digits.isEmpty())
        return number;

    // Digits are taken from the left until the decimals or the 96 bits run out; the next one rounds.
    const qint64 wholeDigits = digits.size() + exponent;
    const auto digitAt = [&all = digits](qint64 index) {
        return index >= 0 && index < all.size() ? all[index].digitValue() : 0;
    };
    qint64 taken = std::min<qint64>(wholeDigits, 0);
    for (; taken < wholeDigits + kLargestScale; ++taken) {
        const Digits longer = number.m_digits * 10 + static_cast<Digits>(digitAt(taken));
        if (longer > kLargest)
            break;
        number.m_digits = longer;
    }
    if (taken < wholeDigits)
        throw overflowError();
    if (digitAt(taken) >= 5 && number.m_digits < kLargest)
        ++number.m_digits;

    number.m_scale = static_cast<int>(taken - wholeDigits);
    for (; number.m_scale > 0 && number.m_digits % 10 == 0; --number.m_scale)
        number.m_digits /= 10;
    number.m_negative = negative && number.m_digits != 0;
    return number;
}

QString Decimal::toString(QChar decimalMark) const {
    QString text;
    for (Digits rest = m_digits; rest != 0 || text.size() <= m_scale; rest /= 10)
        text.prepend(QChar(static_cast<char16_t>(u'0' + rest % 10)));
    if (m_scale > 0)
        text.insert(text.size() - m_scale, decimalMark);
    return m_negative ? u'-' + text : text;
}

Currency Decimal::toCurrency() const {
    if (const auto amount = Currency::fromString(toString(u'.')))
        return *amount;
    throw overflowError();
}
