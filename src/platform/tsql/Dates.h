#pragma once

// Dates are held as milliseconds of wall-clock time since Julian day 0: always positive, sortable,
// and the day is one integer division away.

#include <QDateTime>

#include <optional>

namespace tsql {

inline constexpr qint64 kMsPerDay = 86'400'000;
/// 1900-01-01: the date of the number 0 and of the empty text.
inline constexpr qint64 kBaseDate = 2'415'021 * kMsPerDay;

inline qint64 dateValue(QDate day, QTime time = {}) {
    return day.toJulianDay() * kMsPerDay + time.msecsSinceStartOfDay();
}
inline QDate dayOf(qint64 date) {
    return QDate::fromJulianDay(date / kMsPerDay);
}
inline QTime timeOf(qint64 date) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(date % kMsPerDay));
}

/// Local time, to the second.
qint64 currentDate();

/// How a date that begins with a four-digit year, such as '2026-02-01', goes on. For `date` the month comes next; for
/// `datetime` the server follows SET DATEFORMAT dmy and takes the day first, unless a 'T' comes before the time.
enum class YearFirst { MonthThenDay, DayThenMonth };

/// Reads d/m/y, y-m-d or yyyymmdd with an optional time, or a time alone. `style` is CONVERT's.
std::optional<qint64> parseDate(QStringView text, int style, YearFirst yearFirst = YearFirst::MonthThenDay);
QString formatDate(qint64 date, int style);

enum class DatePart { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond };

/// The part called `name`, in full or abbreviated ("day", "dd", "d").
DatePart datePartNamed(const QString& name);

qint64 datePart(DatePart part, qint64 date);
qint64 dateAdd(DatePart part, int count, qint64 date);
/// The boundaries of `part` crossed on the way from one date to the other.
qint64 dateDiff(DatePart part, qint64 from, qint64 to);

} // namespace tsql
