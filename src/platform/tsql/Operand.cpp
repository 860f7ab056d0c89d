#include "platform/tsql/Operand.h"

#include "platform/tsql/Conversion.h"
#include "platform/tsql/Dates.h"
#include "platform/tsql/Runtime.h"

#include <algorithm>
#include <cmath>

namespace tsql {
namespace {

constexpr int kMaxBoundedText = 8000;
/// Enough for any number or date.
constexpr int kPrintedSize = 40;

QString literalSql(const Scalar& value) {
    if (const auto* text = std::get_if<QString>(&value)) {
        if (text->contains(QChar()))
            return "CAST(" + literalSql(text->toUtf8()) + " AS TEXT)";
        return "'" + QString(*text).replace(u'\'', QLatin1String("''")) + "'";
    }
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return "x'" + QString::fromLatin1(bytes->toHex()) + "'";
    if (isNull(value))
        return "NULL";
    const QString number = std::holds_alternative<double>(value) ? QString::number(toDouble(value), 'e', 16)
                                                                 : QString::number(toInteger(value));
    return number.startsWith(u'-') ? "(" + number + ")" : number;
}

Operand retyped(Operand value, const Type& type) {
    value.type = type;
    value.origin = nullptr;
    return value;
}

Operand conversionCall(const char* function, const Operand& value, const Type& to, const Operand& detail) {
    Operand result =
        runtimeCall(function, {value, integerOperand(value.type.code()), integerOperand(to.code()), detail}, to);
    result.accents = value.accents;
    return result;
}

bool isWholeDecimal(const Operand& value) {
    return value.type.isDecimal() && value.constant && std::holds_alternative<qint64>(*value.constant) &&
           toInteger(*value.constant) % kDecimalUnit == 0;
}

/// A style of CONVERT that writes a day alone, as SQLite's own strftime writes it.
struct DayStyle {
    int style;
    const char* pattern;
    int width;
};

constexpr DayStyle kDayStyles[] = {
    {23, "%Y-%m-%d", 10},  {101, "%m/%d/%Y", 10}, {102, "%Y.%m.%d", 10}, {103, "%d/%m/%Y", 10},
    {104, "%d.%m.%Y", 10}, {105, "%d-%m-%Y", 10}, {111, "%Y/%m/%d", 10}, {112, "%Y%m%d", 8},
};
constexpr int kIsoDayStyle = 23;

/// A date as text in one of those styles, written by SQLite rather than by a call of the runtime for each row, when
/// the text fits the type whole.
std::optional<Operand> dayText(const Operand& value, const Type& to, int style) {
    const int shown = style == 0 && value.type.kind == TypeKind::Date ? kIsoDayStyle : style;
    const auto* found = std::ranges::find(kDayStyles, shown, &DayStyle::style);
    if (found == std::end(kDayStyles))
        return std::nullopt;
    if (to.size != kUnbounded && (to.padded ? to.size != found->width : to.size < found->width))
        return std::nullopt;
    // Our dates count from midnight of Julian day 0, SQLite's from the noon before it.
    Operand text{QString("strftime('%1', %2 / %3 - 0.5)").arg(found->pattern, value.sql, QString::number(kMsPerDay)),
                 to};
    text.accents = value.accents;
    return text;
}

QString withCollation(const QString& sql, const Operand& value) {
    if (!value.type.isText() || (value.collated && value.accents == Accents::Count))
        return sql;
    return sql + " COLLATE " + collationName(value.accents);
}

Operand binary(const Operand& left, const QString& op, const Operand& right, const Type& type) {
    const bool divides = op == "/" || op == "%";
    const QString rightSql = divides ? runtimeCall("divisor", {right}, right.type).sql : right.sql;
    return {.sql = "(" + left.sql + " " + op + " " + rightSql + ")",
            .type = type,
            .accents = std::max(left.accents, right.accents),
            .unrounded = left.unrounded || right.unrounded};
}

Operand joinedTexts(const Operand& left, const Operand& right) {
    const bool unbounded = left.type.size == kUnbounded || right.type.size == kUnbounded;
    const int size = unbounded ? kUnbounded : std::min(left.type.size + right.type.size, kMaxBoundedText);
    Type type = Type::text(size);
    type.national = left.type.national || right.type.national;
    return binary(left, "||", right, type);
}

/// A number counts as that many days after the base date.
Operand dateArithmetic(const Operand& left, QChar op, const Operand& right) {
    const Type type{TypeKind::DateTime};
    const QString days = QString("(%1 - %2)").arg(coerced(right, type).sql, QString::number(kBaseDate));
    return binary(coerced(left, type), op, {days, type}, type);
}

Operand decimalProduct(const Operand& left, QChar op, const Operand& right, Type type) {
    const auto factor = [&](const Operand& value) { return value.type.isInteger() ? value : coerced(value, type); };
    if (op == u'*' && (left.type.isInteger() || right.type.isInteger()))
        return binary(factor(left), op, factor(right), type);

    type.scale = op == u'*' ? std::min(type.scale + std::min(left.type.scale, right.type.scale), kDecimalPlaces)
                            : kDecimalPlaces;
    const Operand unit = integerOperand(kDecimalUnit);
    const Operand dividend = coerced(left, type);
    Operand result =
        op == u'*'
            ? runtimeCall("ratio", {dividend, factor(right), unit}, type)
            : runtimeCall("ratio", {dividend, right.type.isInteger() ? integerOperand(1) : unit, factor(right)}, type);
    result.accents = std::max(left.accents, right.accents);
    result.unrounded = true;
    return result;
}

[[noreturn]] void badOperand(const Type& type, const QString& operation) {
    refuse(Refusal::BadOperand, "El tipo de datos %1 no es válido como operando de '%2'.", type.name(), operation);
}

Operand trimmed(const Operand& text, const QString& sql, const QString& withoutRightTrim) {
    Type type = Type::text(text.type.size);
    type.national = text.type.national;
    return {.sql = sql, .type = type, .accents = text.accents, .withoutRightTrim = withoutRightTrim};
}

const QString& comparedSql(const Operand& value) {
    return value.withoutRightTrim.isEmpty() ? value.sql : value.withoutRightTrim;
}

} // namespace

QString quotedName(const QString& name) {
    return "`" + QString(name).replace(u'`', QLatin1String("``")) + "`";
}

Operand constantOperand(const Scalar& value, const Type& type) {
    return {literalSql(value), type, value};
}

Operand integerOperand(qint64 value) {
    return constantOperand(value, {std::in_range<qint32>(value) ? TypeKind::Int : TypeKind::BigInt});
}

Operand numberOperand(const QString& literal) {
    const auto read = [&](const Type& type) { return constantOperand(convert(literal, Type::text(), type), type); };
    if (literal.contains(u'e', Qt::CaseInsensitive))
        return read({TypeKind::Float});
    const qsizetype point = literal.indexOf(u'.');
    if (point < 0)
        return integerOperand(toInteger(convert(literal, Type::text(), {TypeKind::BigInt})));
    const qsizetype places = literal.size() - point - 1;
    if (places <= kDecimalPlaces) {
        // As on the server, 748.58 is a decimal(5,2), in which ROUND must keep it.
        QStringView whole = QStringView(literal).first(point);
        if (whole.startsWith(u'-'))
            whole = whole.sliced(1);
        const qsizetype zeros =
            std::find_if(whole.begin(), whole.end(), [](QChar c) { return c != u'0'; }) - whole.begin();
        Type type = Type::decimal(static_cast<int>(places));
        type.size = std::min(type.size, static_cast<int>(std::max<qsizetype>(whole.size() - zeros + places, 1)));
        return read(type);
    }

    const QString inUnits = literal + "e" + QString::number(kDecimalPlaces);
    Operand precise = constantOperand(convert(inUnits, Type::text(), {TypeKind::Float}), Type::decimal());
    precise.unrounded = true;
    return precise;
}

Operand textOperand(const QString& text) {
    const bool unbounded = text.size() > kMaxBoundedText;
    return constantOperand(text, Type::text(unbounded ? kUnbounded : std::max(static_cast<int>(text.size()), 1)));
}

Operand columnOperand(const QString& table, const TableColumn& column) {
    const QString prefix = table.isEmpty() ? table : table + ".";
    return {.sql = prefix + quotedName(column.name), .type = column.type, .collated = true, .origin = &column};
}

Operand runtimeCall(const char* name, const std::vector<Operand>& arguments, const Type& type) {
    QStringList list;
    for (const Operand& argument : arguments)
        list << argument.sql;
    return {runtimeName(name) + "(" + list.join(", ") + ")", type};
}

QString failure(Refusal reason, const QString& message) {
    return runtimeCall("fail", {integerOperand(static_cast<int>(reason)), textOperand(message)}, {}).sql;
}

Operand coerced(const Operand& value, const Type& to) {
    checkConvertible(value.type, to, false);
    return cast(value, to, 0);
}

Operand asText(const Operand& value) {
    return value.type.isText() ? value : coerced(value, Type::text(kPrintedSize));
}

Operand cast(const Operand& value, const Type& to, int style) {
    const Type& from = value.type;
    checkConvertible(from, to, true);
    if (!needsConversion(from, to))
        return retyped(value, to);
    if (value.constant) {
        Operand result = constantOperand(convert(*value.constant, from, to, style), to);
        result.accents = value.accents;
        return result;
    }
    if (from.isDate() && to.kind == TypeKind::Date)
        return startOfDay(value);
    if (from.isDate() && to.isText()) {
        if (std::optional<Operand> text = dayText(value, to, style))
            return *text;
    }
    if (from.isInteger() && to.isDecimal() && !needsConversion(Type::decimal(0), to))
        return binary(value, "*", integerOperand(kDecimalUnit), to);
    return conversionCall("convert", value, to, integerOperand(style));
}

Operand tryCast(const Operand& value, const Type& to, int style) {
    checkConvertible(value.type, to, true);
    return conversionCall("try_convert", value, to, integerOperand(style));
}

Operand stored(const Operand& value, const TableColumn& column) {
    checkConvertible(value.type, column.type, false);
    if (value.constant)
        return constantOperand(convertForStorage(*value.constant, value.type, column.type, column.name), column.type);
    // A column's own values are in range; a sum of them need not be.
    if (value.origin && !needsConversion(value.type, column.type))
        return value;
    return conversionCall("store", value, column.type, textOperand(column.name));
}

Operand rounded(const Operand& value) {
    if (!value.unrounded)
        return value;
    if (value.constant)
        return constantOperand(toInteger(*value.constant), value.type);
    return runtimeCall("nearest", {value}, value.type);
}

Type unify(std::span<Operand> values) {
    Type type;
    Accents accents = Accents::Count;
    for (const Operand& value : values) {
        type = commonType(type, value.type);
        accents = std::max(accents, value.accents);
    }
    // A text met after the decimal has widened the scale; one met before it must too.
    for (const Operand& value : values)
        type = commonType(type, value.type);
    for (Operand& value : values) {
        value = coerced(value, type);
        value.accents = accents;
    }
    return type;
}

void requireComparable(std::span<const Operand> values) {
    if (std::ranges::any_of(values, [](const Operand& value) { return value.type.large; }))
        refuse(Refusal::LargeNotComparable, "Los tipos de datos %1 y %2 no son compatibles en una comparación.",
               values.front().type.name(), values.back().type.name());
}

void requireSortable(const Operand& value) {
    if (value.type.large)
        refuse(Refusal::NotComparable,
               "Los tipos de datos text, ntext e image no se pueden comparar ni ordenar, salvo con IS NULL o LIKE.");
}

void unifyForComparison(std::span<Operand> values) {
    requireComparable(values);
    // Against 41.0, an integer column stays as it is and keeps its index.
    for (Operand& value : values.subspan(1)) {
        if (values.front().type.isInteger() && isWholeDecimal(value))
            value = integerOperand(toInteger(*value.constant) / kDecimalUnit);
    }
    unify(values);
}

QString collatedSql(const Operand& value) {
    return withCollation(value.sql, value);
}

QString keySql(const Operand& value) {
    return withCollation(comparedSql(value), value);
}

Operand arithmetic(const Operand& left, QChar op, const Operand& right) {
    Type type = commonType(left.type, right.type);
    const bool additive = op == u'+' || op == u'-';
    // The other operand stays: it may be the aggregate that makes the query give a single row.
    if (left.type.kind == TypeKind::Null || right.type.kind == TypeKind::Null)
        return left.constant && right.constant ? constantOperand({}, type) : binary(left, "+", right, type);
    if (type.isText() && op == u'+' && left.type.isText() && right.type.isText())
        return joinedTexts(left, right);
    if (type.kind == TypeKind::DateTime && additive)
        return dateArithmetic(rounded(left), op, rounded(right));
    if (!type.isNumber() || type.kind == TypeKind::Bit || (op == u'%' && type.kind == TypeKind::Float))
        badOperand(type, op);

    type.kind = std::max(type.kind, TypeKind::Int);
    if (type.isDecimal() && (op == u'*' || op == u'/'))
        return decimalProduct(left, op, right, type);
    if (op == u'%')
        return binary(coerced(rounded(left), type), op, coerced(rounded(right), type), type);
    return binary(coerced(left, type), op, coerced(right, type), type);
}

Operand negated(const Operand& value) {
    if (value.type.kind == TypeKind::Null)
        return value;
    requireNumber(value, "-");
    Type type = value.type;
    type.kind = std::max(type.kind, TypeKind::SmallInt);

    Operand result{"(-" + value.sql + ")", type};
    if (value.constant && std::holds_alternative<double>(*value.constant))
        result = constantOperand(-toDouble(*value.constant), type);
    else if (value.constant && !isNull(*value.constant))
        result = constantOperand(-toInteger(*value.constant), type);
    result.unrounded = value.unrounded;
    return result;
}

void requireNumber(const Operand& value, const QString& operation) {
    if (!value.type.isNumber() || value.type.kind == TypeKind::Bit)
        badOperand(value.type, operation);
}

// The casts give the expressions an affinity, without which SQLite will not look a column's value
// up in an index on them.
Operand leftTrimmed(const Operand& text) {
    const QString pattern = "CAST(ltrim(%1) AS TEXT)";
    return trimmed(text, pattern.arg(text.sql), pattern.arg(comparedSql(text)));
}

Operand startOfDay(const Operand& date) {
    return {QString("CAST(%1 / %2 * %2 AS INTEGER)").arg(date.sql, QString::number(kMsPerDay)), {TypeKind::Date}};
}

Operand rightTrimmed(const Operand& text) {
    return trimmed(text, "rtrim(" + text.sql + ")", comparedSql(text));
}

} // namespace tsql
