#pragma once

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <optional>

/// Whole days, both ends included. An end that is not a valid date is open.
struct DateRange {
    QDate from;
    QDate to;

    /// What a date with a time is compared with, by "<". No database stores the day after its last one.
    QDate dayAfter() const { return std::min(to.addDays(1), QDate(9999, 12, 31)); }

    friend bool operator==(const DateRange&, const DateRange&) = default;
};

/// The named periods, in the order in which they are offered.
QStringList periodNames();
/// The days of a named period as seen from `today`; weeks run from Sunday to Saturday. Nothing for another name.
std::optional<DateRange> periodRange(const QString& name, QDate today);

/// The day of the week, Sunday being 1; 0 for an invalid date.
int fDiaSem(QDate day);
int fUltimoDiaDelMes(int Mes, int Anio);
