#include "platform/data/Value.h"

#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <utility>

Value::Value(QDate day, QTime time) {
    if (day.isValid())
        m_data = Moment{day, time.isValid() ? time : QTime(0, 0)};
}

QString Value::toText() const {
    switch (kind()) {
    case Kind::Bit:
    case Kind::Integer:
        return QString::number(toInteger());
    case Kind::Float:
        return QString::number(toDouble(), 'g', 15).replace(u'.', regional::kDecimalMark);
    case Kind::Decimal:
        return regional::formatNumber(toCurrency());
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Date:
        return regional::formatDateTime(toDate(), toTime());
    case Kind::Null:
    case Kind::Bytes:
        break;
    }
    return {};
}

Currency Value::toCurrency() const {
    switch (kind()) {
    case Kind::Bit:
    case Kind::Integer:
        return toInteger();
    case Kind::Float:
        return Currency::fromDouble(toDouble());
    case Kind::Decimal:
        return std::get<Currency>(m_data);
    case Kind::Text:
        return regional::leadingNumber(std::get<QString>(m_data));
    case Kind::Null:
    case Kind::Date:
    case Kind::Bytes:
        break;
    }
    return {};
}

double Value::toDouble() const {
    if (const auto* real = std::get_if<double>(&m_data))
        return *real;
    return kind() == Kind::Integer ? static_cast<double>(toInteger()) : toCurrency().toDouble();
}

qint64 Value::toInteger() const {
    if (const auto* whole = std::get_if<qint64>(&m_data))
        return *whole;
    if (const auto* bit = std::get_if<bool>(&m_data))
        return *bit ? 1 : 0;
    return toCurrency().toInteger();
}

int Value::toInt() const {
    const qint64 whole = toInteger();
    if (!std::in_range<int>(whole))
        throw overflowError();
    return static_cast<int>(whole);
}

bool Value::toBool() const {
    return toDouble() != 0;
}

QDate Value::toDate() const {
    if (const auto* moment = std::get_if<Moment>(&m_data))
        return moment->day;
    return toDateTime().date();
}

QTime Value::toTime() const {
    if (const auto* moment = std::get_if<Moment>(&m_data))
        return moment->time;
    return toDateTime().time();
}

QDateTime Value::toDateTime() const {
    if (const auto* moment = std::get_if<Moment>(&m_data))
        return {moment->day, moment->time};
    if (const auto* text = std::get_if<QString>(&m_data))
        return regional::parseDateTime(*text).value_or(QDateTime());
    return {};
}

QByteArray Value::toBytes() const {
    const auto* bytes = std::get_if<QByteArray>(&m_data);
    return bytes ? *bytes : QByteArray();
}
