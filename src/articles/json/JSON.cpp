#include "articles/json/JSON.h"

#include "articles/json/cStringBuilder.h"
#include "platform/text/Error.h"

#include <algorithm>

namespace {

using Kind = JsonValue::Kind;

constexpr int kDeepestNesting = 512;
constexpr qsizetype kExcerptLength = 20;
/// Some lines quote the rest of the text, so a long reply full of faults would fill the memory with them.
constexpr qsizetype kLongestErrorText = 1'000'000;

/// Not an `Error`: no enclosing container may take it for the failure of one member and go on.
struct TooDeep {};

QChar leadingHexadecimal(QStringView digits) {
    int code = 0;
    for (const QChar c : digits) {
        const qsizetype value = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (value < 0)
            break;
        code = code * 16 + static_cast<int>(value);
    }
    return QChar(code);
}

class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    ParsedJson read() {
        SkipJsonBlanks();
        if (current() != u'{' && current() != u'[')
            return {std::nullopt, "Invalid JSON"};
        try {
            JsonValue root = ParseJsonValue(0);
            return {std::move(root), m_errors};
        } catch (const TooDeep&) {
            return {std::nullopt,
                    m_errors + located("Nesting level exceeded") + rest().left(kExcerptLength).toString() + "\r\n"};
        }
    }

private:
    bool atEnd() const { return m_position >= m_text.size(); }
    QChar current() const { return atEnd() ? QChar() : m_text[m_position]; }
    QStringView rest() const { return m_text.mid(m_position); }

    bool take(QStringView word) {
        const bool there = rest().startsWith(word);
        m_position += there ? word.size() : 0;
        return there;
    }

    QString located(const QString& fault) const {
        return fault + " at position " + QString::number(m_position + 1) + " : ";
    }

    void report(const QString& fault, QStringView quoted) {
        if (m_errors.size() < kLongestErrorText)
            m_errors.append(fault).append(quoted).append("\r\n");
    }

    void SkipJsonBlanks() {
        while (!atEnd()) {
            if (take(u"//")) {
                while (!atEnd() && current() != u'\r' && current() != u'\n')
                    ++m_position;
            } else if (take(u"/*")) {
                while (!atEnd() && !take(u"*/"))
                    ++m_position;
            } else if (QStringView(u" \t\r\n()/*").contains(current())) {
                ++m_position;
            } else {
                return;
            }
        }
    }

    JsonValue ParseJsonValue(int depth) {
        SkipJsonBlanks();
        switch (current().unicode()) {
        case u'{':
            return ParseJsonObject(deeper(depth));
        case u'[':
            return ParseJsonArray(deeper(depth));
        case u'"':
        case u'\'':
            return JsonValue(ParseJsonString());
        case u't':
        case u'f':
            return ParseJsonBoolean();
        case u'n':
            return ParseJsonNull();
        default:
            return ParseJsonNumber();
        }
    }

    static int deeper(int depth) {
        if (depth >= kDeepestNesting)
            throw TooDeep{};
        return depth + 1;
    }

    /// Moves to a container's next member; false at its end.
    bool nextMember(QStringView closing) {
        SkipJsonBlanks();
        if (take(closing))
            return false;
        if (atEnd()) {
            report("Missing '" + closing.toString() + "': ", m_text.right(kExcerptLength));
            return false;
        }
        take(u",");
        SkipJsonBlanks();
        return true;
    }

    JsonValue ParseJsonObject(int depth) {
        JsonValue dictionary(Kind::Dictionary);
        for (++m_position; nextMember(u"}");) {
            const QString key = ParseJsonKey();
            try {
                dictionary.add(key, ParseJsonValue(depth));
            } catch (const Error& failure) {
                report(failure.description() + ": ", key);
                break;
            }
        }
        return dictionary;
    }

    JsonValue ParseJsonArray(int depth) {
        JsonValue list(Kind::Collection);
        for (++m_position; nextMember(u"]");) {
            const qsizetype start = m_position;
            try {
                JsonValue element = ParseJsonValue(depth);
                // A word such as tru has been reported, but not passed: reading on would meet it for ever.
                if (m_position == start && !atEnd())
                    break;
                list.append(std::move(element));
            } catch (const Error& failure) {
                report(failure.description() + ": ", rest().left(kExcerptLength));
                break;
            }
        }
        return list;
    }

    QString ParseJsonKey() {
        QString key;
        bool inDouble = false;
        bool inSingle = false;
        while (!atEnd()) {
            const QChar c = m_text[m_position++];
            if (c == u'"' || c == u'\'') {
                bool& inQuotes = c == u'"' ? inDouble : inSingle;
                inQuotes = !inQuotes;
                if (inQuotes)
                    continue;
                SkipJsonBlanks();
                if (current() != u':') {
                    report(located("Invalid Key"), key);
                    break;
                }
            } else if (c == u':' && !inDouble && !inSingle) {
                break;
            } else if (!QStringView(u" \t\r\n").contains(c)) {
                key += c;
            }
        }
        return key;
    }

    QString ParseJsonString() {
        const QStringView quote = m_text.mid(m_position++, 1);
        cStringBuilder text;
        while (!atEnd() && !take(quote)) {
            if (!take(u"\\")) {
                text.Append(m_text[m_position++]);
            } else if (take(u"u")) {
                const QStringView digits = rest().left(4);
                text.Append(leadingHexadecimal(digits));
                m_position += digits.size();
            } else if (const qsizetype escape = QStringView(u"\"\\/'bfnrt").indexOf(current()); escape >= 0) {
                text.Append(QStringView(u"\"\\/'\b\f\n\r\t")[escape]);
                ++m_position;
            }
        }
        return text.toString();
    }

    JsonValue ParseJsonNumber() {
        const qsizetype start = m_position;
        while (QStringView(u"+-0123456789.eE").contains(current()))
            ++m_position;
        // A number at the very end of the text may have been cut short.
        return atEnd() ? JsonValue() : JsonValue(Decimal::parse(m_text.mid(start, m_position - start)));
    }

    JsonValue ParseJsonBoolean() {
        if (take(u"true"))
            return JsonValue(true);
        if (!take(u"false"))
            report(located("Invalid Boolean"), rest());
        return JsonValue(false);
    }

    JsonValue ParseJsonNull() {
        if (take(u"null"))
            return JsonValue(Kind::Null);
        report(located("Invalid null value"), rest());
        return JsonValue();
    }

    QStringView m_text;
    qsizetype m_position = 0;
    QString m_errors;
};

} // namespace

ParsedJson ParseJsonText(QStringView text) {
    return Reader(text).read();
}
