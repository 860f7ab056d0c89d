#pragma once

#include "platform/text/Currency.h"

#include <QByteArray>
#include <QDateTime>

#include <concepts>
#include <optional>
#include <variant>

/// What a database cell holds, on its way out of a result or into a statement.
class Value {
public:
    enum class Kind : quint8 { Null, Bit, Integer, Float, Decimal, Text, Date, Bytes };

    Value() = default;
    Value(std::nullopt_t) {}
    template <std::same_as<bool> Bit>
    Value(Bit bit) : m_data(bit) {}
    template <std::integral Whole>
    requires(!std::same_as<Whole, bool> && sizeof(Whole) > 1) Value(Whole whole) : m_data(static_cast<qint64>(whole)) {}
    template <std::floating_point Real>
    Value(Real real) : m_data(static_cast<double>(real)) {}
    Value(Currency amount) : m_data(amount) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    /// An invalid date is Null.
    Value(QDate day, QTime time = QTime(0, 0));
    Value(const QDateTime& moment) : Value(moment.date(), moment.time()) {}
    Value(QByteArray bytes) : m_data(std::move(bytes)) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    /// As the operator reads it: Null is empty, a bit 1 or 0, numbers and dates regional.
    QString toText() const;
    /// Null is 0, and a text the number that it begins with.
    Currency toCurrency() const;
    double toDouble() const;
    qint64 toInteger() const;
    /// Throws when it needs more than 32 bits.
    int toInt() const;
    /// Whether it is a number other than 0.
    bool toBool() const;
    /// Invalid for Null and for a text that is no date.
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    /// The same kind and the same content.
    friend bool operator==(const Value&, const Value&) = default;

private:
    /// Wall-clock time as the database keeps it; a QDateTime would consult the time zone for every cell.
    struct Moment {
        QDate day;
        QTime time;
        friend bool operator==(const Moment&, const Moment&) = default;
    };

    std::variant<std::monostate, bool, qint64, double, Currency, QString, Moment, QByteArray> m_data;
};

namespace Utilidades {

/// The value as text; Null gives "".
/// Kept without a caller, on purpose (ARCHITECTURE.md).
inline QString TextoCampo(const Value& value) {
    return value.toText();
}

} // namespace Utilidades
