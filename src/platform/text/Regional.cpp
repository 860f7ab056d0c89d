#include "platform/text/Regional.h"

#include "platform/text/Error.h"

#include <algorithm>
#include <array>

namespace regional {
namespace {

constexpr int kLastShortYear = 49;
constexpr int kFirstStorableYear = 1753;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isMark(QChar c) {
    return c == u'.' || c == u',';
}

qsizetype signLength(QStringView text) {
    return text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
}

/// The number at the head of a text, in machine form, and how many characters it takes.
struct NumberHead {
    QString plain;
    qsizetype length = 0;
};

/// Whether the digits after the mark at `at` are exactly three.
bool startsGroup(QStringView run, qsizetype at) {
    return at + 3 < run.size() && isDigits(run.mid(at + 1, 3)) && (at + 4 == run.size() || isMark(run[at + 4]));
}

NumberHead numberHead(QStringView text) {
    const qsizetype start = signLength(text);
    const auto* const end =
        std::find_if(text.begin() + start, text.end(), [](QChar c) { return !isDigit(c) && !isMark(c); });
    const QStringView run(text.begin(), end);
    const bool severalMarks = std::count_if(run.begin(), run.end(), isMark) > 1;
    const auto* const firstMark = std::find_if(run.begin(), run.end(), isMark);

    NumberHead head{run.left(start).toString(), start};
    bool inFraction = false;
    for (; head.length < run.size(); ++head.length) {
        const QChar c = run[head.length];
        if (isDigit(c)) {
            head.plain += c;
        } else if (inFraction) {
            break;
        } else if (!severalMarks || c != *firstMark || head.length == start || !startsGroup(run, head.length)) {
            head.plain += u'.';
            inFraction = true;
        }
    }
    return std::any_of(head.plain.cbegin(), head.plain.cend(), isDigit) ? head : NumberHead{};
}

std::optional<int> smallNumber(QStringView text, qsizetype maxDigits) {
    if (!isDigits(text) || text.size() > maxDigits)
        return std::nullopt;
    return text.toInt();
}

std::optional<QDate> parseDay(QStringView text) {
    auto parts = text.split(text.contains(u'/') ? u'/' : u'-');
    if (parts.size() != 3)
        return std::nullopt;
    if (parts[0].size() == 4)
        std::swap(parts[0], parts[2]);
    const auto day = smallNumber(parts[0], 2);
    const auto month = smallNumber(parts[1], 2);
    auto year = smallNumber(parts[2], 4);
    if (!day || !month || !year)
        return std::nullopt;
    if (parts[2].size() <= 2)
        *year += *year <= kLastShortYear ? 2000 : 1900;
    const QDate date(*year, *month, *day);
    return date.isValid() && *year >= kFirstStorableYear ? std::optional(date) : std::nullopt;
}

struct DayAndTime {
    QDate day;
    QTime time;
};

std::optional<DayAndTime> parseDayAndTime(QStringView text) {
    text = text.trimmed();
    const auto* const gap = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'T'; });
    const auto day = parseDay(QStringView(text.begin(), gap));
    const auto time = gap == text.end() ? QTime(0, 0) : parseTime(QStringView(gap + 1, text.end()));
    if (!day || !time)
        return std::nullopt;
    return DayAndTime{*day, *time};
}

void appendDigits(QString& text, int value, int width) {
    text.resize(text.size() + width);
    for (auto digit = text.rbegin(); width > 0; --width, ++digit, value /= 10)
        *digit = QChar(u'0' + value % 10);
}

} // namespace

bool isDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::optional<Currency> parseNumber(QStringView text) {
    text = text.trimmed();
    const NumberHead head = numberHead(text);
    return head.length == text.size() ? Currency::fromString(head.plain) : std::nullopt;
}

std::optional<qint64> parseInteger(QStringView text) {
    text = text.trimmed();
    bool fits = false;
    const qint64 value = text.toLongLong(&fits);
    return fits && isDigits(text.mid(signLength(text))) ? std::optional(value) : std::nullopt;
}

Currency leadingNumber(QStringView text) {
    text = text.trimmed();
    const NumberHead head = numberHead(text);
    if (head.length == 0 || (head.length < text.size() && (parseDayAndTime(text) || parseTime(text))))
        return {};
    if (const auto number = Currency::fromString(head.plain))
        return *number;
    throw overflowError();
}

QString formatNumber(Currency amount) {
    return amount.toString().replace(u'.', kDecimalMark);
}

QString formatNumber(Currency amount, int decimals, Grouping grouping) {
    const int kept = std::clamp(decimals, 0, Currency::kDecimals);
    const qint64 units = amount.rounded(kept).units();
    quint64 rest = units < 0 ? -static_cast<quint64>(units) : static_cast<quint64>(units);
    for (int dropped = kept; dropped < Currency::kDecimals; ++dropped)
        rest /= 10;

    // Written backwards into a buffer: listings format hundreds of thousands of cells.
    std::array<QChar, 32> buffer;
    auto* first = buffer.end();
    for (int place = -kept; place <= 0 || rest != 0; ++place, rest /= 10) {
        if (place == 0 && kept > 0)
            *--first = kDecimalMark;
        else if (place > 0 && place % 3 == 0 && grouping == Grouping::Thousands)
            *--first = kThousandsMark;
        *--first = QChar(static_cast<char16_t>(u'0' + rest % 10));
    }
    if (units < 0)
        *--first = u'-';
    QString text(first, buffer.end() - first);
    if (decimals > kept)
        text += QString(decimals - kept, u'0');
    return text;
}

std::optional<QDateTime> parseDateTime(QStringView text) {
    const auto parsed = parseDayAndTime(text);
    return parsed ? std::optional(QDateTime(parsed->day, parsed->time)) : std::nullopt;
}

std::optional<QDate> parseDate(QStringView text) {
    const auto parsed = parseDayAndTime(text);
    return parsed ? std::optional(parsed->day) : std::nullopt;
}

std::optional<QTime> parseTime(QStringView text) {
    auto parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    if (parts.size() == 2)
        parts.append(u"0");
    if (const qsizetype point = parts[2].indexOf(u'.'); point >= 0 && isDigits(parts[2].mid(point + 1)))
        parts[2].truncate(point);
    const QTime time(smallNumber(parts[0], 2).value_or(-1), smallNumber(parts[1], 2).value_or(-1),
                     smallNumber(parts[2], 2).value_or(-1));
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString formatDate(QDate date) {
    QString text;
    if (!date.isValid())
        return text;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    text.reserve(10);
    appendDigits(text, day, 2);
    text += u'/';
    appendDigits(text, month, 2);
    text += u'/';
    appendDigits(text, std::max(year, 0), 4);
    return text;
}

QString formatDateTime(QDate date, QTime time) {
    QString text = formatDate(date);
    if (date.isValid() && time.msecsSinceStartOfDay() != 0)
        text += u' ' + time.toString(Qt::ISODate);
    return text;
}

QString formatDateTime(const QDateTime& moment) {
    return formatDateTime(moment.date(), moment.time());
}

} // namespace regional
