#pragma once

// A translated value: SQLite text with its T-SQL type. Here the types decide how values convert,
// compare and combine.

#include "platform/tsql/Catalogue.h"
#include "platform/tsql/Collation.h"
#include "platform/tsql/SqlError.h"

#include <span>

namespace tsql {

struct Operand {
    /// Safe to put beside any operator.
    QString sql;
    Type type;
    /// Known while translating: conversions are then made at once, so that an index can be used.
    std::optional<Scalar> constant{};
    Accents accents = Accents::Count;
    /// A column, to which SQLite gives our collation by itself. A function's result has none.
    bool collated = false;
    /// A decimal product or quotient that still has all its digits; see `rounded`.
    bool unrounded = false;
    /// `sql` without its RTRIMs, which a comparison does not need and an index does not have.
    QString withoutRightTrim{};
    /// The table's column, when the value is just that.
    const TableColumn* origin = nullptr;
};

QString quotedName(const QString& name);

Operand constantOperand(const Scalar& value, const Type& type);
Operand integerOperand(qint64 value);
Operand numberOperand(const QString& literal);
Operand textOperand(const QString& text);
Operand columnOperand(const QString& table, const TableColumn& column);

/// A call of one of Runtime.h's functions.
Operand runtimeCall(const char* name, const std::vector<Operand>& arguments, const Type& type);
/// An expression that ends the statement with this refusal.
QString failure(Refusal reason, const QString& message);

/// A conversion that the statement does not ask for.
Operand coerced(const Operand& value, const Type& to);
/// Text as it is, and anything else as the text that a text function would see.
Operand asText(const Operand& value);
Operand cast(const Operand& value, const Type& to, int style);
/// `cast`, with NULL for the values that do not convert.
Operand tryCast(const Operand& value, const Type& to, int style);
/// The value as `column` takes it, width and range checked.
Operand stored(const Operand& value, const TableColumn& column);
/// To four decimal places.
Operand rounded(const Operand& value);

/// Brings the values to their common type and collation, and gives that type.
Type unify(std::span<Operand> values);
/// `unify`, for values that the first is to be compared with.
void unifyForComparison(std::span<Operand> values);
/// Refuses text, ntext and image, which the server compares with nothing.
void requireComparable(std::span<const Operand> values);
/// Refuses them as a sort or group key.
void requireSortable(const Operand& value);

/// The value with its collation, for a select list.
QString collatedSql(const Operand& value);
/// The value for comparing, sorting or grouping.
QString keySql(const Operand& value);

/// `op` is one of + - * / %.
Operand arithmetic(const Operand& left, QChar op, const Operand& right);
Operand negated(const Operand& value);
/// Refuses what is not a number, or is a bit, as the operand of `operation`.
void requireNumber(const Operand& value, const QString& operation);

// An index on a text or a date has a twin on exactly these two expressions.
Operand leftTrimmed(const Operand& text);
Operand startOfDay(const Operand& date);

Operand rightTrimmed(const Operand& text);

} // namespace tsql
