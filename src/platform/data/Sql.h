#pragma once

#include "platform/data/Value.h"

#include <initializer_list>
#include <vector>

/// The one way in which a value enters a statement.
///
///     sql::format("SELECT * FROM X_KQ_TROPA WHERE Dte = ? AND Anio = ?", dte, year)
namespace sql {

/// SQL that the program wrote itself, such as a table's name or a finished condition; it goes in as it is.
struct Raw {
    QString text;
};

/// A text escaped and quoted, a whole number or an amount with a decimal point, a float as the shortest digits that
/// read back as it, with an exponent (1e-01), a date as '2025-03-05T14:30:00' or, with milliseconds,
/// '2025-03-05T14:30:00.125' (which no language or date-format setting of the server misreads), a bit as 1 or 0, bytes
/// as 0x and their hex digits, or NULL. A text that has a date's form is written N'2025-03-05T14:30:00', so that a
/// literal without the N in that form is always a date, and every other quoted literal a text.
QString literal(const Value& value);
/// The date that a literal, as written with its quotes, stands for: only one in the form that `literal` gives a date.
std::optional<QDateTime> dateOfLiteral(QStringView written);
/// The literals with commas between them, for IN and VALUES.
Raw list(const std::vector<Value>& values);
/// A column's or table's name between brackets, whatever it holds.
Raw name(const QString& identifier);

/// What may stand for a "?".
struct Argument {
    Argument(const Raw& raw) : text(raw.text) {}
    template <typename T>
    Argument(const T& value) : text(literal(Value(value))) {}

    QString text;
};

/// Puts the arguments in place of the pattern's "?" marks; one inside a literal or brackets is no mark.
QString fill(QStringView pattern, std::initializer_list<Argument> arguments);

template <typename... Arguments>
QString format(const QString& pattern, const Arguments&... arguments) {
    return fill(pattern, {Argument(arguments)...});
}

} // namespace sql
