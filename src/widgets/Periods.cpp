#include "widgets/Periods.h"

#include "platform/text/Codes.h"

namespace {

enum class Unit { Day, Week, Month, Year, Everything };

struct Period {
    const char* name;
    Unit unit;
    /// Units after the present one.
    int offset;
};

constexpr Period kPeriods[] = {
    {"Fecha", Unit::Day, 0},           {"Semana Actual", Unit::Week, 0}, {"Semana Proxima", Unit::Week, 1},
    {"Semana Pasada", Unit::Week, -1}, {"Mes Actual", Unit::Month, 0},   {"Año Actual", Unit::Year, 0},
    {"Mes Pasado", Unit::Month, -1},   {"Año pasado", Unit::Year, -1},   {"Todo", Unit::Everything, 0},
};

constexpr int kWeekDays = 7;

DateRange rangeOf(const Period& period, QDate today) {
    switch (period.unit) {
    case Unit::Day:
        return {today, today};
    case Unit::Week: {
        const QDate sunday = today.addDays(1 - fDiaSem(today) + kWeekDays * period.offset);
        return {sunday, sunday.addDays(kWeekDays - 1)};
    }
    case Unit::Month: {
        const QDate day = today.addMonths(period.offset);
        return {{day.year(), day.month(), 1}, {day.year(), day.month(), fUltimoDiaDelMes(day.month(), day.year())}};
    }
    case Unit::Year:
        return {{today.year() + period.offset, 1, 1}, {today.year() + period.offset, 12, 31}};
    case Unit::Everything:
        break;
    }
    return {{1980, 1, 1}, {2220, 12, 31}};
}

} // namespace

QStringList periodNames() {
    QStringList names;
    for (const Period& period : kPeriods)
        names << period.name;
    return names;
}

std::optional<DateRange> periodRange(const QString& name, QDate today) {
    for (const Period& period : kPeriods)
        if (sameCode(name, QString(period.name)))
            return rangeOf(period, today);
    return std::nullopt;
}

int fDiaSem(QDate day) {
    return day.isValid() ? day.dayOfWeek() % kWeekDays + 1 : 0;
}

int fUltimoDiaDelMes(int Mes, int Anio) {
    return QDate(Anio, Mes, 1).daysInMonth();
}
