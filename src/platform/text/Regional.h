#pragma once

#include "platform/text/Currency.h"

#include <QDateTime>

#include <optional>

/// The one regional format, whatever the locale says: day first, decimal comma, point for thousands.
namespace regional {

inline constexpr QChar kDecimalMark = u',';
inline constexpr QChar kThousandsMark = u'.';
inline constexpr int kCurrencyDigits = 2;

enum class Grouping { None, Thousands };

/// Whether `text` is one or more of the digits 0 to 9 and nothing else.
bool isDigits(QStringView text);

/// The number that the whole trimmed text is. A lone point or comma is the decimal mark; with both, the last one is.
std::optional<Currency> parseNumber(QStringView text);
/// The whole number that the whole trimmed text is: a sign and digits.
std::optional<qint64> parseInteger(QStringView text);
/// The number that the text begins with, else 0; a date or a time gives 0 too. Throws when it is too large.
Currency leadingNumber(QStringView text);

/// With as many decimals as it has: "12,5".
QString formatNumber(Currency amount);
/// Rounded to exactly `decimals` places: "1.234,50".
QString formatNumber(Currency amount, int decimals, Grouping grouping = Grouping::None);

/// d/m/yy or d/m/yyyy (also with hyphens) or yyyy-mm-dd, with an optional time. Two-digit years are 1950 to 2049.
std::optional<QDateTime> parseDateTime(QStringView text);
/// The day of what `parseDateTime` reads.
std::optional<QDate> parseDate(QStringView text);
/// h:mm or h:mm:ss; a fraction of a second is dropped.
std::optional<QTime> parseTime(QStringView text);

/// dd/mm/yyyy; empty for an invalid date.
QString formatDate(QDate date);
/// dd/mm/yyyy hh:mm:ss, and only the day at midnight.
QString formatDateTime(QDate date, QTime time);
QString formatDateTime(const QDateTime& moment);

} // namespace regional
