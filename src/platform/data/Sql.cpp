#include "platform/data/Sql.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QLocale>

#include <cmath>

namespace sql {
namespace {

/// yyyy-mm-ddThh:mm:ss, perhaps with a point and three digits after it.
bool hasDateForm(QStringView text) {
    static constexpr QStringView kForm = u"0000-00-00T00:00:00.000";
    if (text.size() != kForm.size() && text.size() != kForm.size() - 4)
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (kForm[at] == u'0' ? !(text[at] >= u'0' && text[at] <= u'9') : text[at] != kForm[at])
            return false;
    }
    return true;
}

QString textLiteral(QString text) {
    // A zero character would end the statement early in the drivers' C strings.
    text.remove(QChar::Null).replace(u'\'', QLatin1String("''"));
    return (cp1252::canEncode(text) && !hasDateForm(text) ? "'" : "N'") + text + u'\'';
}

/// The shortest digits that read back as the same double, always with an exponent: every server then reads a float,
/// where plain digits would be a decimal, which 1e19 overflows on one server and 3.4e38 on another, and in which 1e-30
/// loses its digits.
QString floatLiteral(double number) {
    if (!std::isfinite(number))
        throw overflowError();
    return QString::number(number, 'e', QLocale::FloatingPointShortest);
}

QString dateLiteral(QDate day, QTime time) {
    return u'\'' + day.toString(Qt::ISODate) + u'T' + time.toString(time.msec() ? Qt::ISODateWithMs : Qt::ISODate) +
           u'\'';
}

} // namespace

QString literal(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Bit:
    case Value::Kind::Integer:
        return QString::number(value.toInteger());
    case Value::Kind::Float:
        return floatLiteral(value.toDouble());
    case Value::Kind::Decimal:
        return value.toCurrency().toString();
    case Value::Kind::Text:
        return textLiteral(value.toText());
    case Value::Kind::Date:
        return dateLiteral(value.toDate(), value.toTime());
    case Value::Kind::Bytes:
        return "0x" + QString::fromLatin1(value.toBytes().toHex());
    }
    return "NULL";
}

std::optional<QDateTime> dateOfLiteral(QStringView written) {
    if (written.size() < 2 || !written.startsWith(u'\'') || !written.endsWith(u'\''))
        return std::nullopt;
    const QStringView text = written.sliced(1, written.size() - 2);
    if (!hasDateForm(text))
        return std::nullopt;
    const QDate day = QDate::fromString(text.first(10).toString(), Qt::ISODate);
    const QTime time = QTime::fromString(text.sliced(11).toString(), Qt::ISODateWithMs);
    // As UTC, which has no hour that a change of clocks skips.
    return day.isValid() && time.isValid() ? std::optional(QDateTime(day, time, Qt::UTC)) : std::nullopt;
}

Raw list(const std::vector<Value>& values) {
    QStringList literals;
    for (const Value& value : values)
        literals << literal(value);
    return {literals.join(u',')};
}

Raw name(const QString& identifier) {
    return {u'[' + QString(identifier).remove(QChar::Null).replace(u']', QLatin1String("]]")) + u']'};
}

QString fill(QStringView pattern, std::initializer_list<Argument> arguments) {
    const auto mismatch = [&] {
        return Error(errors::kInvalidArgument, "Los valores no coinciden con la sentencia " + pattern.toString());
    };
    QString statement;
    const auto* next = arguments.begin();
    QChar closing;
    for (const QChar c : pattern) {
        if (!closing.isNull()) {
            closing = c == closing ? QChar() : closing;
        } else if (c == u'\'' || c == u'[') {
            closing = c == u'[' ? QChar(u']') : c;
        } else if (c == u'?') {
            if (next == arguments.end())
                throw mismatch();
            // Two minus signs in a row would start a comment.
            if (statement.endsWith(u'-'))
                statement += u' ';
            statement += (next++)->text;
            continue;
        }
        statement += c;
    }
    if (next != arguments.end())
        throw mismatch();
    return statement;
}

} // namespace sql
