#include "platform/text/Currency.h"

#include "platform/text/Error.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Wide = __int128;

Wide divideToEven(Wide dividend, Wide divisor) {
    const bool negative = (dividend < 0) != (divisor < 0);
    dividend = dividend < 0 ? -dividend : dividend;
    divisor = divisor < 0 ? -divisor : divisor;
    Wide quotient = dividend / divisor;
    const Wide twiceRest = dividend % divisor * 2;
    if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0))
        ++quotient;
    return negative ? -quotient : quotient;
}

} // namespace

void Currency::overflow() {
    throw overflowError();
}

Currency Currency::fromDouble(double value) {
    const double units = std::nearbyint(value * kScale);
    if (!(std::fabs(units) < 0x1p63))
        overflow();
    return fromUnits(static_cast<qint64>(units));
}

std::optional<Currency> Currency::fromString(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    // Two digits more than are kept: the one that rounds, and one that tells a tie from just above it.
    constexpr int kGuardedDecimals = kDecimals + 2;
    constexpr Wide kTooLarge = Wide(1) << 80;
    Wide digits = 0;
    int decimals = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9' || digits > kTooLarge)
            return std::nullopt;
        anyDigit = true;
        if (decimals < kGuardedDecimals) {
            digits = digits * 10 + (c.unicode() - u'0');
            decimals += inFraction ? 1 : 0;
        } else if (c != u'0' && digits % 10 == 0) {
            ++digits;
        }
    }
    for (; decimals < kGuardedDecimals; ++decimals)
        digits *= 10;
    const Wide units = divideToEven(negative ? -digits : digits, 100);
    if (!anyDigit || units != static_cast<qint64>(units))
        return std::nullopt;
    return fromUnits(static_cast<qint64>(units));
}

qint64 Currency::toInteger() const {
    return static_cast<qint64>(divideToEven(m_units, kScale));
}

Currency Currency::rounded(int decimals) const {
    constexpr std::array<qint64, kDecimals + 1> kSteps{10'000, 1'000, 100, 10, 1};
    const qint64 step = kSteps[std::clamp(decimals, 0, kDecimals)];
    return fromUnits(checked(divideToEven(m_units, step) * step));
}

QString Currency::toString() const {
    QString text = QString::number(truncated());
    if (m_units < 0 && truncated() == 0)
        text.prepend(u'-');
    if (const qint64 fraction = std::abs(m_units % kScale); fraction != 0) {
        text += u'.' + QString::number(fraction).rightJustified(kDecimals, u'0');
        while (text.endsWith(u'0'))
            text.chop(1);
    }
    return text;
}

Currency operator+(Currency a, Currency b) {
    return Currency::fromUnits(Currency::checked(Wide(a.m_units) + b.m_units));
}

Currency operator-(Currency a, Currency b) {
    return Currency::fromUnits(Currency::checked(Wide(a.m_units) - b.m_units));
}

Currency operator*(Currency a, Currency b) {
    return Currency::fromUnits(Currency::checked(divideToEven(Wide(a.m_units) * b.m_units, Currency::kScale)));
}

Currency operator/(Currency a, Currency b) {
    if (b.m_units == 0)
        throw Error(errors::kDivisionByZero, "División por cero");
    return Currency::fromUnits(Currency::checked(divideToEven(Wide(a.m_units) * Currency::kScale, b.m_units)));
}
