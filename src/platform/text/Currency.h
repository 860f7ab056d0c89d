#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

/// Kilos and money: a 64-bit count of ten-thousandths. Ties round to even, and an overflow throws.
class Currency {
public:
    static constexpr int kDecimals = 4;
    static constexpr qint64 kScale = 10'000;

    constexpr Currency() = default;
    /// Whole numbers convert by themselves; floating ones only through `fromDouble`.
    template <std::integral Whole>
    constexpr Currency(Whole whole) : m_units(checked(static_cast<Wide>(whole) * kScale)) {}

    static constexpr Currency fromUnits(qint64 tenThousandths) {
        Currency amount;
        amount.m_units = tenThousandths;
        return amount;
    }
    static Currency fromDouble(double value);
    /// Reads the machine form, "-1234.5". What an operator typed is read by `regional::parseNumber`.
    static std::optional<Currency> fromString(QStringView text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / kScale; }
    /// The integer part.
    constexpr qint64 truncated() const { return m_units / kScale; }
    /// The nearest whole number.
    qint64 toInteger() const;
    Currency rounded(int decimals) const;
    Currency abs() const { return m_units < 0 ? -*this : *this; }
    /// The machine form: a decimal point, no grouping, no trailing zeros.
    QString toString() const;

    Currency operator-() const { return Currency() - *this; }
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    Currency& operator*=(Currency other) { return *this = *this * other; }
    Currency& operator/=(Currency other) { return *this = *this / other; }
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    using Wide = __int128;

    [[noreturn]] static void overflow();
    static constexpr qint64 checked(Wide units) {
        if (units != static_cast<qint64>(units))
            overflow();
        return static_cast<qint64>(units);
    }

    qint64 m_units = 0;
};
