#include "platform/tsql/Runtime.h"

#include "platform/tsql/Collation.h"
#include "platform/tsql/Conversion.h"
#include "platform/tsql/Dates.h"
#include "platform/tsql/SqlError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tsql {
namespace {

using Result = RuntimeFunction::Result;

constexpr qsizetype kMaxRepeatedText = 8000;
constexpr qsizetype kMaxReplacedText = 1 << 26;

QString textOf(const Scalar& value) {
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString::number(toDouble(value));
}

int intOf(const Scalar& value) {
    return static_cast<int>(checkedRange(toInteger(value), {TypeKind::Int}));
}

qint64 dateOf(const Scalar& value) {
    return checkedRange(toInteger(value), {TypeKind::Date});
}

Type typeOf(const Scalar& code) {
    return Type::fromCode(toInteger(code));
}

template <typename Enum>
Enum enumOf(const Scalar& value) {
    return static_cast<Enum>(toInteger(value));
}

int lengthOf(const Scalar& value) {
    if (intOf(value) < 0)
        refuse(Refusal::BadLength, "Se pasó un parámetro de longitud no válido a la función LEFT o SUBSTRING.");
    return intOf(value);
}

template <bool fromTheLeft>
Scalar endOf(Arguments a) {
    const int length = intOf(a[1]);
    if (length < 0)
        refuse(Refusal::BadLengthFor, "Se pasó un parámetro de longitud no válido a la función %1.",
               fromTheLeft ? "left" : "right");
    return fromTheLeft ? textOf(a[0]).left(length) : textOf(a[0]).right(length);
}

Scalar convertValue(Arguments a) {
    return convert(a[0], typeOf(a[1]), typeOf(a[2]), intOf(a[3]));
}

Scalar tryConvertValue(Arguments a) {
    try {
        return convertValue(a);
    } catch (const SqlError&) {
        return {};
    }
}

Scalar store(Arguments a) {
    return convertForStorage(a[0], typeOf(a[1]), typeOf(a[2]), textOf(a[3]));
}

Scalar fail(Arguments a) {
    throw SqlError(enumOf<Refusal>(a[0]), textOf(a[1]));
}

Scalar divisor(Arguments a) {
    if (toDouble(a[0]) == 0)
        refuse(Refusal::DivisionByZero, "Error de división entre cero.");
    return a[0];
}

/// (a, b, c): a * b / c, for products and quotients of decimals in their units. Whole units are exact over the whole
/// range of the columns; a fraction of a unit is left for the rounding of the expression.
Scalar ratio(Arguments a) {
    if (toDouble(a[2]) == 0)
        refuse(Refusal::DivisionByZero, "Error de división entre cero.");
    const auto* x = std::get_if<qint64>(&a[0]);
    const auto* y = std::get_if<qint64>(&a[1]);
    const auto* z = std::get_if<qint64>(&a[2]);
    if (!x || !y || !z)
        return toDouble(a[0]) * toDouble(a[1]) / toDouble(a[2]);
    const __int128 product = static_cast<__int128>(*x) * *y;
    __int128 quotient = product / *z;
    const __int128 remainder = product % *z;
    // Beyond this a double no longer holds the fraction, nor even every unit.
    constexpr __int128 kExactInDouble = __int128{1} << std::numeric_limits<double>::digits;
    if (remainder != 0 && quotient > -kExactInDouble && quotient < kExactInDouble)
        return static_cast<double>(quotient) + static_cast<double>(remainder) / static_cast<double>(*z);
    if (2 * (remainder < 0 ? -remainder : remainder) >= (*z < 0 ? -__int128{*z} : __int128{*z}))
        quotient += (product < 0) == (*z < 0) ? 1 : -1;
    if (quotient < std::numeric_limits<qint64>::min() || quotient > std::numeric_limits<qint64>::max())
        return static_cast<double>(quotient);
    return static_cast<qint64>(quotient);
}

/// (value, places[, type]): a decimal comes in its units, with the places counted from them.
Scalar round(Arguments a) {
    const int places = std::clamp(intOf(a[1]), -38, 38);
    if (const auto* exact = std::get_if<qint64>(&a[0])) {
        const qint64 rounded = roundToMultiple(*exact, powerOfTen(-places));
        return a.size() > 2 && typeOf(a[2]).kind == TypeKind::Decimal ? checkedRange(rounded, typeOf(a[2])) : rounded;
    }
    const double factor = std::pow(10.0, std::abs(places));
    const double value = toDouble(a[0]);
    return places < 0 ? std::round(value / factor) * factor : std::round(value * factor) / factor;
}

/// (value, unit)
Scalar floor(Arguments a) {
    const double unit = toDouble(a[1]);
    const double whole = std::floor(toDouble(a[0]) / unit) * unit;
    return std::holds_alternative<double>(a[0]) ? Scalar(whole) : Scalar(toInteger(whole));
}

Scalar like(Arguments a) {
    const QString escape = a.size() > 3 ? textOf(a[3]) : QString(QChar());
    if (escape.size() != 1)
        refuse(Refusal::BadOperand, "El carácter de escape '%1' no es válido.", escape);
    return qint64{isLike(textOf(a[1]), textOf(a[2]), escape.front(), enumOf<Accents>(a[0]))};
}

Scalar substring(Arguments a) {
    const qsizetype start = qsizetype{intOf(a[1])} - 1;
    return textOf(a[0]).left(std::max<qsizetype>(start + lengthOf(a[2]), 0)).mid(std::max<qsizetype>(start, 0));
}

Scalar charIndex(Arguments a) {
    const int start = a.size() > 3 ? std::max(intOf(a[3]), 1) : 1;
    return qint64{findText(textOf(a[2]), textOf(a[1]), start - 1, enumOf<Accents>(a[0])) + 1};
}

Scalar replace(Arguments a) {
    const QString text = textOf(a[1]);
    const QString wanted = textOf(a[2]);
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = 0; (at = findText(text, wanted, copied, enumOf<Accents>(a[0]))) >= 0;) {
        result += text.sliced(copied, at - copied) + textOf(a[3]);
        copied = at + wanted.size();
        if (result.size() > kMaxReplacedText)
            refuse(Refusal::TooLong, "El resultado de REPLACE es demasiado largo.");
    }
    return result + text.sliced(copied);
}

Scalar repeated(const QString& text, int times) {
    if (times < 0)
        return {};
    return text.repeated(std::min<qsizetype>(times, kMaxRepeatedText / std::max<qsizetype>(text.size(), 1)));
}

/// One character for one, unlike QString's own, which turns ß into SS.
template <bool upper>
Scalar changeCase(Arguments a) {
    QString text = textOf(a[0]);
    for (QChar& c : text)
        c = upper ? c.toUpper() : c.toLower();
    return text;
}

Scalar reverse(Arguments a) {
    QString text = textOf(a[0]);
    std::ranges::reverse(text);
    return text;
}

Scalar character(Arguments a) {
    const int code = intOf(a[0]);
    return code < 0 || code > 0xFF ? Scalar() : QString(QChar(code));
}

Scalar characterCode(Arguments a) {
    const QString text = textOf(a[0]);
    return text.isEmpty() ? Scalar() : qint64{text.front().unicode()};
}

Scalar isNumeric(Arguments a) {
    bool valid = false;
    const double number = textOf(a[0]).remove(u',').toDouble(&valid);
    return qint64{valid && std::isfinite(number)};
}

template <DatePart part>
Scalar partOfDate(Arguments a) {
    return datePart(part, dateOf(a[0]));
}

Scalar addToDate(Arguments a) {
    return checkedRange(dateAdd(enumOf<DatePart>(a[0]), intOf(a[1]), dateOf(a[2])), {TypeKind::Date});
}

constexpr std::array kFunctions = std::to_array<RuntimeFunction>({
    {"convert", convertValue},
    {"try_convert", tryConvertValue},
    {"store", store},
    {"divisor", divisor},
    {"ratio", ratio},
    {"nearest", [](Arguments a) -> Scalar { return toInteger(a[0]); }},
    {"round", round},
    {"floor", floor},
    {"like", like},
    {.name = "fail", .run = fail, .deterministic = false},
    {.name = "now", .run = [](Arguments) -> Scalar { return currentDate(); }, .deterministic = false},

    {"left", endOf<true>, "ti", Result::LikeSubject},
    {"right", endOf<false>, "ti", Result::LikeSubject},
    {"substring", substring, "tii", Result::LikeSubject},
    {"upper", changeCase<true>, "t", Result::LikeSubject},
    {"lower", changeCase<false>, "t", Result::LikeSubject},
    {"reverse", reverse, "t", Result::LikeSubject},
    {"charindex", charIndex, "cttI"},
    {"replace", replace, "cttt", Result::Text},
    {"replicate", [](Arguments a) { return repeated(textOf(a[0]), intOf(a[1])); }, "ti", Result::Text},
    {"space", [](Arguments a) { return repeated(" ", intOf(a[0])); }, "i", Result::Text},
    {"char", character, "i", Result::Text},
    {"ascii", characterCode, "t"},
    {"isnumeric", isNumeric, "t"},
    {"year", partOfDate<DatePart::Year>, "d"},
    {"month", partOfDate<DatePart::Month>, "d"},
    {"day", partOfDate<DatePart::Day>, "d"},
    {"datepart", [](Arguments a) -> Scalar { return datePart(enumOf<DatePart>(a[0]), dateOf(a[1])); }, "pd"},
    {"dateadd", addToDate, "pid", Result::Date},
    {"datediff", [](Arguments a) -> Scalar { return dateDiff(enumOf<DatePart>(a[0]), dateOf(a[1]), dateOf(a[2])); },
     "pdd"},
});

} // namespace

std::span<const RuntimeFunction> runtimeFunctions() {
    return kFunctions;
}

} // namespace tsql
