#include "app/ExcelCells.h"

#include "platform/data/ResultSet.h"
#include "platform/forms/GridCells.h"
#include "platform/text/Regional.h"

#include <algorithm>
#include <array>

namespace {

using Format = Workbook::Format;

constexpr int kMostDigits = 15;
constexpr qsizetype kGroupLength = 3;

/// By `CellNumber::Shown`, but for a day.
constexpr std::array kShownAs{Format::General, Format::Whole, Format::Amount};

/// Digits, with a thousands mark before every group of three or with none at all.
bool isWholePart(QStringView text) {
    if (!text.contains(regional::kThousandsMark))
        return regional::isDigits(text);
    while (text.size() > kGroupLength + 1 && text[text.size() - kGroupLength - 1] == regional::kThousandsMark &&
           regional::isDigits(text.last(kGroupLength)))
        text.chop(kGroupLength + 1);
    return text.size() <= kGroupLength && regional::isDigits(text);
}

/// Stricter than what an operator may type: the program wrote this text, so a point is never a decimal mark.
std::optional<double> numberOf(QStringView text) {
    const bool negative = text.startsWith(u'-');
    text = text.mid(negative || text.startsWith(u'+') ? 1 : 0);
    const qsizetype mark = text.indexOf(regional::kDecimalMark);
    const QStringView whole = mark < 0 ? text : text.first(mark);
    if (mark >= 0 && !regional::isDigits(text.mid(mark + 1)))
        return std::nullopt;
    if (mark != 0 && (!isWholePart(whole) || (whole.size() > 1 && whole.front() == u'0')))
        return std::nullopt;

    // Both are exact within the limit of digits, so the quotient is the nearest double.
    double digits = 0;
    double scale = 1;
    int count = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isDigit()) {
            digits = digits * 10 + (text[at].unicode() - u'0');
            scale *= mark >= 0 && at > mark ? 10 : 1;
            ++count;
        }
    }
    return count > kMostDigits ? std::nullopt : std::optional((negative ? -digits : digits) / scale);
}

/// The format that shows a number as the grid did: two decimals and thousands, thousands alone, or as it comes.
Format shownAs(QStringView number) {
    const qsizetype mark = number.indexOf(regional::kDecimalMark);
    if (mark >= 0)
        return number.size() - mark - 1 == 2 ? Format::Amount : Format::General;
    return number.contains(regional::kThousandsMark) ? Format::Whole : Format::General;
}

/// Null unless the text is a date with slashes and the day first.
Value dateOf(QStringView text) {
    const auto day = text.left(3).contains(u'/') ? regional::parseDate(text) : std::nullopt;
    if (!day)
        return {};
    const qsizetype gap = text.indexOf(u' ');
    return {*day, gap < 0 ? QTime() : regional::parseTime(text.mid(gap)).value_or(QTime())};
}

/// A day with a time is shown with both, unless its column is one of days.
void writeDay(Workbook& book, Workbook::Cell cell, QDate day, QTime time, Format dateFormat) {
    const bool timed = time.msecsSinceStartOfDay() != 0;
    book.writeDate(cell, day, time, timed && dateFormat == Format::Date ? Format::DateAndTime : dateFormat);
}

bool hasTime(const Value& date) {
    return date.toTime().msecsSinceStartOfDay() != 0;
}

/// Whether a spreadsheet would turn the text into a number if it were edited.
bool beginsAsNumber(QStringView text) {
    const auto* const first = std::ranges::find_if(text, [](QChar c) { return !QStringView(u"+-0,.").contains(c); });
    return first != text.end() && first->isDigit();
}

} // namespace

bool writeGridText(Workbook& book, Workbook::Cell cell, QStringView text, Format dateFormat) {
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    if (const auto number = numberOf(text)) {
        book.writeNumber(cell, *number, shownAs(text));
        return false;
    }
    const Value date = dateOf(text);
    if (date.isNull())
        book.writeText(cell, text);
    else
        writeDay(book, cell, date.toDate(), date.toTime(), dateFormat);
    return !date.isNull();
}

void writeGridCode(Workbook& book, Workbook::Cell cell, QStringView text) {
    text = text.trimmed();
    book.writeText(cell, text, beginsAsNumber(text) ? Format::Text : Format::General);
}

bool writeGridNumber(Workbook& book, Workbook::Cell cell, const CellNumber& number, Format dateFormat) {
    if (number.shown == CellNumber::Shown::Day) {
        writeDay(book, cell, number.day(), number.time(), dateFormat);
        return true;
    }
    book.writeNumber(cell, number.value, kShownAs.at(static_cast<size_t>(number.shown)));
    return false;
}

bool writeFieldValue(Workbook& book, Workbook::Cell cell, const Field& field, const Value& value, bool dayOnly) {
    const bool amount = field.Type == FieldType::Numeric || field.Type == FieldType::Money;
    if (value.isNull()) {
        book.writeText(cell, {}, amount ? Format::Amount : Format::General);
        return false;
    }
    if (field.isNumber() || field.Type == FieldType::Bit) {
        const double number = value.toDouble();
        book.writeNumber(cell, number, amount && number != 0 ? Format::Amount : Format::General);
        return false;
    }

    const bool isDate = value.kind() == Value::Kind::Date;
    const QString text = isDate ? QString() : value.toText().trimmed();
    if (const Value date = isDate ? value : dateOf(text); !date.isNull()) {
        const bool timed = !dayOnly && hasTime(date);
        book.writeDate(cell, date.toDate(), timed ? date.toTime() : QTime(0, 0), timed ? Format::Time : Format::Date);
        return true;
    }
    if (const auto time = text.contains(u':') ? regional::parseTime(text) : std::nullopt) {
        book.writeDate(cell, {}, *time, Format::Time);
        return true;
    }
    book.writeText(cell, text, beginsAsNumber(text) ? Format::Text : Format::General);
    return false;
}
