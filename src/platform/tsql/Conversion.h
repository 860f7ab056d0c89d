#pragma once

// T-SQL's conversions between types. Literals pass through here when a statement is translated,
// and every other value when it runs. A value that does not convert throws SqlError.

#include "platform/tsql/Type.h"

namespace tsql {

/// As CONVERT does it: text too long for `to` is cut.
Scalar convert(const Scalar& value, const Type& from, const Type& to, int style = 0);

/// As storing into `column` does it: text that would lose more than trailing blanks is refused.
Scalar convertForStorage(const Scalar& value, const Type& from, const Type& to, const QString& column);

/// Whether `convert` can give anything but the value itself.
bool needsConversion(const Type& from, const Type& to);

/// Refuses a pair of types that converts only through CAST, or not at all.
void checkConvertible(const Type& from, const Type& to, bool isExplicit);

/// The integer nearest to a number; refuses one that 64 bits cannot hold.
qint64 toInteger(const Scalar& number);
double toDouble(const Scalar& number);

/// `value` as a multiple of `step`, halves away from zero.
qint64 roundToMultiple(qint64 value, qint64 step);
qint64 powerOfTen(int exponent);

/// `value`, if the integer, decimal or date type can hold it.
qint64 checkedRange(qint64 value, const Type& type);

} // namespace tsql
