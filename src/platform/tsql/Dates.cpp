#include "platform/tsql/Dates.h"

#include "platform/tsql/SqlError.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace tsql {
namespace {

constexpr int kMonthFirstStyle = 101;
constexpr int kFirstYearOfLastCentury = 50;

/// Reads a date literal from left to right.
class DateReader {
public:
    explicit DateReader(QStringView text) : m_rest(text) {}

    bool atEnd() const { return m_rest.isEmpty(); }

    std::optional<QDate> day(bool monthFirst, YearFirst yearFirst) {
        const QStringView first = digits();
        if (first.size() == 8 || first.size() == 6)
            return dayFrom(first.chopped(4), first.last(4).first(2), first.last(2));
        const QStringView second = takeOneOf(u"/-.") ? digits() : QStringView();
        const QStringView third = takeOneOf(u"/-.") ? digits() : QStringView();
        if (first.size() == 4) {
            const bool isoTime = m_rest.startsWith(u'T');
            return yearFirst == YearFirst::DayThenMonth && !isoTime ? dayFrom(first, third, second)
                                                                    : dayFrom(first, second, third);
        }
        return monthFirst ? dayFrom(third, first, second) : dayFrom(third, second, first);
    }

    std::optional<QTime> time() {
        if (!takeOneOf(u"T"))
            m_rest = m_rest.trimmed();
        const int hour = twoDigits(digits());
        const int minute = takeOneOf(u":") ? twoDigits(digits()) : -1;
        const int second = takeOneOf(u":") ? twoDigits(digits()) : 0;
        const int millisecond = takeOneOf(u".") ? digits().toString().leftJustified(3, u'0', true).toInt() : 0;
        const QTime time(afterMeridiem(hour), minute, second, millisecond);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }

private:
    static int twoDigits(QStringView digits) { return digits.size() == 1 || digits.size() == 2 ? digits.toInt() : -1; }

    static std::optional<QDate> dayFrom(QStringView year, QStringView month, QStringView day) {
        int fullYear = year.size() == 4 ? year.toInt() : twoDigits(year);
        if (fullYear < 0)
            return std::nullopt;
        if (year.size() != 4)
            fullYear += fullYear < kFirstYearOfLastCentury ? 2000 : 1900;
        const QDate date(fullYear, twoDigits(month), twoDigits(day));
        return date.isValid() ? std::optional(date) : std::nullopt;
    }

    int afterMeridiem(int hour) {
        const bool am = m_rest.trimmed().compare(u"AM", Qt::CaseInsensitive) == 0;
        const bool pm = m_rest.trimmed().compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!(am || pm) || hour < 0 || hour > 12)
            return hour;
        m_rest = {};
        return hour % 12 + (pm ? 12 : 0);
    }

    bool takeOneOf(QStringView characters) {
        if (atEnd() || !characters.contains(m_rest.front()))
            return false;
        m_rest = m_rest.sliced(1);
        return true;
    }

    QStringView digits() {
        const QStringView before = m_rest;
        while (takeOneOf(u"0123456789")) {
        }
        return before.chopped(m_rest.size());
    }

    QStringView m_rest;
};

struct Style {
    int number;
    const char* pattern;
};

constexpr std::array kStyles = std::to_array<Style>({
    {3, "dd/MM/yy"},
    {8, "HH:mm:ss"},
    {12, "yyMMdd"},
    {20, "yyyy-MM-dd HH:mm:ss"},
    {21, "yyyy-MM-dd HH:mm:ss.zzz"},
    {23, "yyyy-MM-dd"},
    {101, "MM/dd/yyyy"},
    {102, "yyyy.MM.dd"},
    {103, "dd/MM/yyyy"},
    {104, "dd.MM.yyyy"},
    {105, "dd-MM-yyyy"},
    {108, "HH:mm:ss"},
    {111, "yyyy/MM/dd"},
    {112, "yyyyMMdd"},
    {120, "yyyy-MM-dd HH:mm:ss"},
    {121, "yyyy-MM-dd HH:mm:ss.zzz"},
    {126, "yyyy-MM-dd'T'HH:mm:ss"},
});

struct PartNames {
    std::array<const char*, 3> names;
    qint64 milliseconds; ///< 0 for the parts counted in months
    int months;
};

// In the order of DatePart.
constexpr std::array kParts = std::to_array<PartNames>({
    {{"year", "yyyy", "yy"}, 0, 12},
    {{"quarter", "qq", "q"}, 0, 3},
    {{"month", "mm", "m"}, 0, 1},
    {{"dayofyear", "dy", "y"}, kMsPerDay, 0},
    {{"day", "dd", "d"}, kMsPerDay, 0},
    {{"week", "wk", "ww"}, 7 * kMsPerDay, 0},
    {{"weekday", "dw", "w"}, kMsPerDay, 0},
    {{"hour", "hh", "hh"}, 3'600'000, 0},
    {{"minute", "mi", "n"}, 60'000, 0},
    {{"second", "ss", "s"}, 1000, 0},
    {{"millisecond", "ms", "ms"}, 1, 0},
});

/// How many whole parts lie before `date`.
qint64 partsBefore(DatePart part, qint64 date) {
    const PartNames& unit = kParts.at(static_cast<std::size_t>(part));
    if (unit.months != 0)
        return (qint64{dayOf(date).year()} * 12 + dayOf(date).month() - 1) / unit.months;
    // Julian day 0 is a Monday, and weeks begin on Sunday.
    return (date + kMsPerDay) / unit.milliseconds;
}

} // namespace

qint64 currentDate() {
    const QDateTime now = QDateTime::currentDateTime();
    return dateValue(now.date(), now.time()) - now.time().msec();
}

std::optional<qint64> parseDate(QStringView text, int style, YearFirst yearFirst) {
    text = text.trimmed();
    DateReader reader(text);
    const bool hasDay = !text.isEmpty() && !text.left(3).contains(u':');
    const auto day = hasDay ? reader.day(style == kMonthFirstStyle, yearFirst) : dayOf(kBaseDate);
    const auto time = reader.atEnd() ? QTime(0, 0) : reader.time();
    if (!day || !time || !reader.atEnd())
        return std::nullopt;
    return dateValue(*day, *time);
}

QString formatDate(qint64 date, int style) {
    const QDateTime moment(dayOf(date), timeOf(date), Qt::UTC);
    if (style == 0 || style == 100) {
        return QLocale::c().toString(moment, u"MMM ") + QString::number(moment.date().day()).rightJustified(2) +
               QLocale::c().toString(moment, u" yyyy ") + QLocale::c().toString(moment, u"h:mmAP").rightJustified(7);
    }
    const auto* const found = std::ranges::find(kStyles, style, &Style::number);
    if (found == kStyles.end())
        refuse(Refusal::UnknownStyle, "%1 no es un estilo válido para convertir una fecha.", QString::number(style));
    return QLocale::c().toString(moment, QString(found->pattern));
}

DatePart datePartNamed(const QString& name) {
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        for (const char* known : kParts.at(part).names) {
            if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return static_cast<DatePart>(part);
        }
    }
    refuse(Refusal::UnknownDatePart, "'%1' no es una parte de fecha reconocida.", name);
}

qint64 datePart(DatePart part, qint64 date) {
    const QDate day = dayOf(date);
    switch (part) {
    case DatePart::Year:
        return day.year();
    case DatePart::Quarter:
        return (day.month() + 2) / 3;
    case DatePart::Month:
        return day.month();
    case DatePart::DayOfYear:
        return day.dayOfYear();
    case DatePart::Day:
        return day.day();
    case DatePart::Week:
        return dateDiff(part, dateValue(QDate(day.year(), 1, 1)), date) + 1;
    case DatePart::Weekday:
        return day.dayOfWeek() % 7 + 1;
    case DatePart::Hour:
        return timeOf(date).hour();
    case DatePart::Minute:
        return timeOf(date).minute();
    case DatePart::Second:
        return timeOf(date).second();
    case DatePart::Millisecond:
        break;
    }
    return timeOf(date).msec();
}

qint64 dateAdd(DatePart part, int count, qint64 date) {
    constexpr qint64 kMaxMonths = 12 * 10'000LL;
    const PartNames& unit = kParts.at(static_cast<std::size_t>(part));
    if (unit.months == 0)
        return date + count * unit.milliseconds;
    // Further than this is out of range in any case, which the caller checks.
    const qint64 months = std::clamp(qint64{count} * unit.months, -kMaxMonths, kMaxMonths);
    return dateValue(dayOf(date).addMonths(static_cast<int>(months)), timeOf(date));
}

qint64 dateDiff(DatePart part, qint64 from, qint64 to) {
    return partsBefore(part, to) - partsBefore(part, from);
}

} // namespace tsql
