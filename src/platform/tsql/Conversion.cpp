#include "platform/tsql/Conversion.h"

#include "platform/tsql/Dates.h"
#include "platform/tsql/SqlError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsql {
namespace {

constexpr int kMaxDigits = std::numeric_limits<qint64>::digits10;
constexpr int kIsoDayStyle = 23;
constexpr qint64 kFirstDate = 1'721'426 * kMsPerDay;     // 0001-01-01
constexpr qint64 kFirstDateTime = 2'361'331 * kMsPerDay; // 1753-01-01
constexpr qint64 kEndOfDates = 5'373'485 * kMsPerDay;    // 10000-01-01

[[noreturn]] void overflow(const Type& type) {
    refuse(Refusal::Overflow, "Error de desbordamiento aritmético al convertir al tipo de datos %1.", type.name());
}

/// Digits in the order of a date and perhaps a time, which only their values keep from being one.
bool hasTheShapeOfADate(const QString& text) {
    static const QRegularExpression shape(R"(^\s*\d+([/.-]\d+){0,2}((\s+|T)\d+(:\d+){0,2}(\.\d+)?\s*([AP]M)?)?\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    return shape.match(text).hasMatch();
}

[[noreturn]] void cannotRead(const QString& text, const Type& type) {
    const QString shown = text.left(100);
    if (type.kind == TypeKind::DateTime && hasTheShapeOfADate(text))
        refuse(Refusal::DateOutOfRange,
               "La conversión del tipo de datos varchar en datetime produjo un valor fuera de intervalo ('%1').",
               shown);
    if (type.isDate())
        refuse(Refusal::BadDateText, "Error de conversión al convertir una fecha y/u hora a partir de la cadena '%1'.",
               shown);
    if (type.kind == TypeKind::Money)
        refuse(Refusal::BadMoneyText, "No se puede convertir el valor char '%1' en money: su sintaxis es incorrecta.",
               shown);
    if (type.isInteger())
        refuse(Refusal::BadIntegerText, "Error de conversión al convertir el valor varchar '%1' al tipo de datos %2.",
               shown, type.name());
    refuse(Refusal::BadNumberText, "Error al convertir el tipo de datos varchar a %1 ('%2').",
           type.kind == TypeKind::Float ? "float" : "numeric", shown);
}

qint64 times(qint64 value, qint64 factor, const Type& type) {
    qint64 product = 0;
    if (qMulOverflow(value, factor, &product))
        overflow(type);
    return product;
}

template <typename Integer>
bool fits(qint64 value) {
    return value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max();
}

bool inRange(qint64 value, const Type& type) {
    switch (type.kind) {
    case TypeKind::TinyInt:
        return fits<quint8>(value);
    case TypeKind::SmallInt:
        return fits<qint16>(value);
    case TypeKind::Int:
        return fits<qint32>(value);
    case TypeKind::Decimal: {
        const int digits = type.size - type.scale + kDecimalPlaces;
        return digits > kMaxDigits || (value < powerOfTen(digits) && value > -powerOfTen(digits));
    }
    case TypeKind::Date:
        return value >= kFirstDate && value < kEndOfDates;
    case TypeKind::DateTime:
        return value >= kFirstDateTime && value < kEndOfDates;
    default:
        return true;
    }
}

/// Reads [sign]digits[.digits], keeping `places` decimals. As on the server, blank text is zero.
qint64 readNumber(const QString& text, int places, const Type& type) {
    QStringView rest = QStringView(text).trimmed();
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.sliced(1);

    qint64 value = 0;
    int decimals = -1;
    for (const QChar c : rest) {
        if (c == u'.' && decimals < 0 && type.isDecimal() && rest.size() > 1) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            cannotRead(text, type);
        const int digit = c.unicode() - u'0';
        if (decimals >= 0)
            ++decimals;
        if (decimals > places + 1)
            continue;
        const bool rounds = decimals == places + 1;
        // Gathered with its sign, so that the least value of a type is read too.
        const qint64 added = (negative ? -1 : 1) * (rounds ? digit / 5 : digit);
        if (qAddOverflow(times(value, rounds ? 1 : 10, type), added, &value))
            overflow(type);
    }
    return times(value, powerOfTen(places - std::clamp(decimals, 0, places)), type);
}

QString decimalText(qint64 value, int places) {
    const qint64 rounded = roundToMultiple(value, powerOfTen(kDecimalPlaces - std::min(places, kDecimalPlaces)));
    const QString whole = (rounded < 0 ? "-" : "") + QString::number(qAbs(rounded / kDecimalUnit));
    const QString fraction = QString::number(qAbs(rounded % kDecimalUnit)).rightJustified(kDecimalPlaces, u'0');
    return places == 0 ? whole : whole + "." + fraction.leftJustified(places, u'0', true);
}

QString asText(const Scalar& value, const Type& from, int style) {
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return QString::fromLatin1(*bytes);
    if (from.isDate())
        return formatDate(toInteger(value), style == 0 && from.kind == TypeKind::Date ? kIsoDayStyle : style);
    if (from.isDecimal())
        return decimalText(toInteger(value), from.kind == TypeKind::Money ? 2 : from.scale);
    if (from.kind == TypeKind::Float)
        return QString::number(toDouble(value));
    return QString::number(toInteger(value));
}

QString sized(const QString& text, const Type& to) {
    if (to.size == kUnbounded)
        return text;
    return to.padded ? text.leftJustified(to.size, u' ', true) : text.left(to.size);
}

double asFloat(const Scalar& value, const Type& from) {
    if (const auto* text = std::get_if<QString>(&value)) {
        bool valid = text->trimmed().isEmpty();
        const double number = valid ? 0 : text->toDouble(&valid);
        if (!valid || !std::isfinite(number))
            cannotRead(*text, {TypeKind::Float});
        return number;
    }
    if (from.isDate())
        return (toDouble(value) - kBaseDate) / kMsPerDay;
    return from.isDecimal() ? toDouble(value) / kDecimalUnit : toDouble(value);
}

qint64 asBit(const Scalar& value, const Type& from) {
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        return asFloat(value, from) != 0;
    const QString word = text->trimmed().toLower();
    return word == "true" || (word != "false" && readNumber(*text, 0, {TypeKind::Bit}) != 0);
}

qint64 asInteger(const Scalar& value, const Type& from, const Type& to) {
    if (const auto* text = std::get_if<QString>(&value))
        return readNumber(*text, 0, to);
    if (from.isInteger())
        return toInteger(value);
    if (from.kind == TypeKind::Decimal)
        return toInteger(value) / kDecimalUnit;
    // Decimals and floats are truncated; money and dates are rounded.
    const double number = asFloat(value, from);
    return toInteger(from.kind == TypeKind::Float ? std::trunc(number) : number);
}

qint64 asDecimal(const Scalar& value, const Type& from, const Type& to) {
    const int places = std::min(to.scale, kDecimalPlaces);
    const qint64 step = powerOfTen(kDecimalPlaces - places);
    if (const auto* text = std::get_if<QString>(&value))
        return times(readNumber(*text, places, to), step, to);
    if (from.isInteger())
        return times(toInteger(value), kDecimalUnit, to);
    if (from.isDecimal() && std::holds_alternative<qint64>(value))
        return roundToMultiple(toInteger(value), step);
    const double units = from.isDecimal() ? toDouble(value) : asFloat(value, from) * kDecimalUnit;
    return times(toInteger(units / static_cast<double>(step)), step, to);
}

/// A datetime counts time in three-hundredths of a second: .998 is held as .997, and .999 as the next second.
qint64 toDateTimeTicks(qint64 date) {
    const qint64 milliseconds = date % kMsPerDay;
    const qint64 ticks = (milliseconds * 3 + 5) / 10;
    return date - milliseconds + (ticks * 10 + 1) / 3;
}

qint64 asDate(const Scalar& value, const Type& from, const Type& to, int style) {
    qint64 date = 0;
    if (const auto* text = std::get_if<QString>(&value)) {
        const bool serverOrder = to.kind == TypeKind::DateTime && style == 0;
        const std::optional<qint64> parsed =
            parseDate(*text, style, serverOrder ? YearFirst::DayThenMonth : YearFirst::MonthThenDay);
        if (!parsed || !inRange(*parsed, to))
            cannotRead(*text, to);
        date = *parsed;
    } else if (from.isDate()) {
        date = toInteger(value);
    } else {
        date = toInteger(asFloat(value, from) * kMsPerDay + kBaseDate);
    }
    return to.kind == TypeKind::Date ? date - date % kMsPerDay : toDateTimeTicks(date);
}

QByteArray asBytes(const Scalar& value, const Type& from) {
    const auto* bytes = std::get_if<QByteArray>(&value);
    return bytes ? *bytes : asText(value, from, 0).toLatin1();
}

[[noreturn]] void tooLong(const QString& column) {
    refuse(Refusal::TooLong, "Los datos de cadena o binarios se truncarían en la columna '%1'.", column);
}

} // namespace

Scalar convert(const Scalar& value, const Type& from, const Type& to, int style) {
    if (isNull(value))
        return value;
    if (to.isText()) {
        const QString text = asText(value, from, style);
        if (from.isNumber() && to.size != kUnbounded && text.size() > to.size)
            overflow(to);
        return sized(text, to);
    }
    if (to.kind == TypeKind::Binary)
        return to.size == kUnbounded ? asBytes(value, from) : asBytes(value, from).left(to.size);
    if (to.kind == TypeKind::Bit)
        return asBit(value, from);
    if (to.kind == TypeKind::Float) {
        // The server refuses a float that overflows where it arises; here it is caught before it is stored.
        const double number = asFloat(value, from);
        if (!std::isfinite(number))
            overflow(to);
        return number;
    }
    if (to.isInteger())
        return checkedRange(asInteger(value, from, to), to);
    return checkedRange(to.isDate() ? asDate(value, from, to, style) : asDecimal(value, from, to), to);
}

Scalar convertForStorage(const Scalar& value, const Type& from, const Type& to, const QString& column) {
    if (isNull(value) || to.size == kUnbounded)
        return convert(value, from, to);
    if (to.isText()) {
        const QString text = asText(value, from, 0);
        for (qsizetype i = to.size; i < text.size(); ++i) {
            if (text[i] != u' ')
                tooLong(column);
        }
        return sized(text, to);
    }
    if (to.kind == TypeKind::Binary && asBytes(value, from).size() > to.size)
        tooLong(column);
    return convert(value, from, to);
}

bool needsConversion(const Type& from, const Type& to) {
    if (from.kind == TypeKind::Null || from == to)
        return false;
    if (from.kind == to.kind && (to.isText() || to.kind == TypeKind::Binary))
        return to.padded || (to.size != kUnbounded && (from.size == kUnbounded || from.size > to.size));
    if (from.isDecimal() && to.isDecimal())
        return to.scale < std::min(from.scale, kDecimalPlaces) || !inRange(std::numeric_limits<qint64>::max(), to);
    const bool sameFamily = (from.isInteger() && to.isInteger()) || (from.isDate() && to.isDate());
    return !sameFamily || to.kind < from.kind;
}

void checkConvertible(const Type& from, const Type& to, bool isExplicit) {
    if (from.kind == to.kind || from.kind == TypeKind::Null)
        return;
    if (isExplicit && to.large && to.isText() && (from.isNumber() || from.isDate()))
        refuse(Refusal::TextNotConvertible, "No se permite la conversión explícita del tipo de datos %1 a %2.",
               from.name(), to.name());
    const auto either = [&](TypeKind kind) { return from.kind == kind || to.kind == kind; };
    bool allowed = true;
    if (either(TypeKind::Binary))
        allowed = isExplicit && either(TypeKind::Text);
    else if (from.isNumber() || to.isNumber())
        allowed = !either(TypeKind::Date) && (isExplicit || !from.isDate());
    if (!allowed)
        refuse(Refusal::TypeClash, "Conflicto de tipos de operandos: %1 es incompatible con %2.", from.name(),
               to.name());
}

qint64 toInteger(const Scalar& number) {
    if (const auto* integer = std::get_if<qint64>(&number))
        return *integer;
    const double value = toDouble(number);
    if (!(std::abs(value) < 0x1p63))
        overflow({TypeKind::BigInt});
    return std::llround(value);
}

double toDouble(const Scalar& number) {
    if (const auto* integer = std::get_if<qint64>(&number))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&number))
        return *real;
    refuse(Refusal::BadNumberText, "Error al convertir el tipo de datos varchar a float.");
}

qint64 roundToMultiple(qint64 value, qint64 step) {
    const qint64 remainder = value % step;
    const qint64 carry = 2 * qAbs(remainder) < step ? 0 : (value < 0 ? -1 : 1);
    return times(value / step + carry, step, Type::decimal());
}

qint64 powerOfTen(int exponent) {
    qint64 power = 1;
    for (int i = 0; i < std::min(exponent, kMaxDigits); ++i)
        power *= 10;
    return power;
}

qint64 checkedRange(qint64 value, const Type& type) {
    if (!inRange(value, type))
        overflow(type);
    return value;
}

} // namespace tsql
