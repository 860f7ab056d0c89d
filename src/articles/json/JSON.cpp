#include "articles/json/JSON.h"

#include "articles/json/JsonTree.h"
#include "platform/text/Error.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using Kind = JsonValue::Kind;

constexpr int kDeepestNesting = 512;
constexpr qsizetype kExcerptLength = 20;
/// Some lines quote the rest of the text, so a long reply full of faults would fill the memory with them.
constexpr qsizetype kLongestErrorText = 1'000'000;

// Neither is an `Error`: no enclosing container may take it for the failure of one of its members and go on.
struct TooDeep {};
/// A member that could not be read, and has been reported. Reading on from where it stopped would take the rest of its
/// container for members of the one around it, so nothing of the text is kept.
struct FaultyMember {};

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

/// The keys of one dictionary while it is read, so that a reply of many members does not compare each with all.
class KeySet {
public:
    explicit KeySet(const JsonTree& tree) : m_tree(tree) {}

    /// False when the key of `node` is there already.
    bool insert(quint32 node) {
        if (m_count * 2 >= std::ssize(m_slots))
            grow();
        const bool added = place(node);
        m_count += added ? 1 : 0;
        return added;
    }

private:
    static constexpr quint32 kFree = std::numeric_limits<quint32>::max();

    QStringView keyOf(quint32 node) const { return m_tree.key(node); }

    bool place(quint32 node) {
        const QStringView key = keyOf(node);
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = qHash(key) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == kFree) {
                m_slots[slot] = node;
                return true;
            }
            if (keyOf(m_slots[slot]) == key)
                return false;
        }
    }

    void grow() {
        constexpr size_t kFirstSize = 16;
        std::vector<quint32> old(m_slots.empty() ? kFirstSize : m_slots.size() * 2, kFree);
        old.swap(m_slots);
        for (const quint32 node : old) {
            if (node != kFree)
                place(node);
        }
    }

    const JsonTree& m_tree;
    std::vector<quint32> m_slots;
    qsizetype m_count = 0;
};

class Reader {
public:
    explicit Reader(const QString& text) : m_tree(std::make_shared<JsonTree>()), m_text(text) { m_tree->read = text; }

    ParsedJson read() {
        SkipJsonBlanks();
        if ((current() != u'{' && current() != u'[') || m_text.size() >= JsonTree::kLongestText)
            return {std::nullopt, "Invalid JSON"};
        try {
            const quint32 root = ParseJsonValue(0);
            m_tree->own.squeeze();
            return {JsonTree::valueOf(std::move(m_tree), root), m_errors};
        } catch (const TooDeep&) {
            return {std::nullopt,
                    m_errors + located("Nesting level exceeded") + rest().left(kExcerptLength).toString() + "\r\n"};
        } catch (const FaultyMember&) {
            return {std::nullopt, m_errors};
        }
    }

private:
    using Node = JsonTree::Node;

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

    quint32 add(Node node) {
        m_tree->nodes.push_back(node);
        return static_cast<quint32>(m_tree->nodes.size() - 1);
    }

    /// Gathers a text: a slice of the text read while its characters stand there in a row, else a copy.
    class Gathered {
    public:
        explicit Gathered(JsonTree& tree, qsizetype position)
            : m_tree(tree), m_slice{.start = static_cast<quint32>(position)} {}

        /// The characters at `position` of the text read.
        void take(qsizetype position, qsizetype length) {
            if (length == 0)
                return;
            if (!m_slice.own && m_slice.length == 0)
                m_slice.start = static_cast<quint32>(position);
            if (!m_slice.own && position == m_slice.start + m_slice.length) {
                m_slice.length += static_cast<quint32>(length);
                return;
            }
            ownCopy();
            m_tree.own.append(QStringView(m_tree.read).mid(position, length));
            m_slice.length += static_cast<quint32>(length);
        }
        /// A character that the text read does not hold as it is.
        void put(QChar character) {
            ownCopy();
            m_tree.own.append(character);
            ++m_slice.length;
        }
        const JsonTree::Slice& slice() const { return m_slice; }

    private:
        void ownCopy() {
            if (m_slice.own)
                return;
            const JsonTree::Slice read = m_slice;
            m_slice = {.start = static_cast<quint32>(m_tree.own.size()), .length = 0, .own = true};
            m_tree.own.append(m_tree(read));
            m_slice.length = read.length;
        }

        JsonTree& m_tree;
        JsonTree::Slice m_slice;
    };

    quint32 addText(Kind kind, const JsonTree::Slice& text) {
        return add({.kind = kind, .ownText = text.own, .start = text.start, .length = text.length});
    }

    /// The members that were read since `from` become the container's.
    quint32 close(quint32 container, qsizetype from) {
        std::deque<quint32>& members = m_tree->members;
        Node& node = m_tree->nodes[container];
        node.start = static_cast<quint32>(members.size());
        node.length = static_cast<quint32>(m_members.size() - from);
        members.insert(members.end(), m_members.cbegin() + from, m_members.cend());
        m_members.resize(from);
        return container;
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

    quint32 ParseJsonValue(int depth) {
        SkipJsonBlanks();
        switch (current().unicode()) {
        case u'{':
            return ParseJsonObject(deeper(depth));
        case u'[':
            return ParseJsonArray(deeper(depth));
        case u'"':
        case u'\'':
            return ParseJsonString();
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

    /// Whether no member before `node`, from `from` on, has its key.
    bool isNewKey(quint32 node, qsizetype from, std::optional<KeySet>& keys) {
        constexpr qsizetype kComparedOneByOne = 8;
        const qsizetype count = m_members.size() - from;
        if (count >= kComparedOneByOne && !keys) {
            keys.emplace(*m_tree);
            for (qsizetype index = from; index < m_members.size(); ++index)
                keys->insert(m_members[index]);
        }
        if (keys)
            return keys->insert(node);
        const QStringView key = m_tree->key(node);
        return std::none_of(m_members.cbegin() + from, m_members.cend(),
                            [&](quint32 member) { return m_tree->key(member) == key; });
    }

    quint32 ParseJsonObject(int depth) {
        const quint32 dictionary = add({.kind = Kind::Dictionary});
        const qsizetype from = m_members.size();
        std::optional<KeySet> keys;
        for (++m_position; nextMember(u"}");) {
            const JsonTree::Slice key = ParseJsonKey();
            try {
                const quint32 value = ParseJsonValue(depth);
                Node& member = m_tree->nodes[value];
                member.ownKey = key.own;
                member.keyStart = key.start;
                member.keyLength = key.length;
                if (!isNewKey(value, from, keys))
                    throw Error(errors::kInvalidArgument, "La clave ya existe");
                m_members.append(value);
            } catch (const Error& failure) {
                report(failure.description() + ": ", (*m_tree)(key));
                throw FaultyMember{};
            }
        }
        return close(dictionary, from);
    }

    quint32 ParseJsonArray(int depth) {
        const quint32 list = add({.kind = Kind::Collection});
        const qsizetype from = m_members.size();
        for (++m_position; nextMember(u"]");) {
            try {
                m_members.append(ParseJsonValue(depth));
            } catch (const Error& failure) {
                report(failure.description() + ": ", rest().left(kExcerptLength));
                throw FaultyMember{};
            }
        }
        return close(list, from);
    }

    JsonTree::Slice ParseJsonKey() {
        Gathered key(*m_tree, m_position);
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
                    report(located("Invalid Key"), (*m_tree)(key.slice()));
                    break;
                }
            } else if (c == u':' && !inDouble && !inSingle) {
                break;
            } else if (!QStringView(u" \t\r\n").contains(c)) {
                key.take(m_position - 1, 1);
            }
        }
        return key.slice();
    }

    quint32 ParseJsonString() {
        const QChar quote = m_text[m_position++];
        Gathered text(*m_tree, m_position);
        while (!atEnd()) {
            // The characters up to the next quote or backslash go in at once.
            qsizetype plain = m_position;
            while (plain < m_text.size() && m_text[plain] != quote && m_text[plain] != u'\\')
                ++plain;
            text.take(m_position, plain - m_position);
            m_position = plain;
            if (atEnd() || m_text[m_position++] == quote)
                break;
            if (take(u"u")) {
                const QStringView digits = rest().left(4);
                text.put(leadingHexadecimal(digits));
                m_position += digits.size();
            } else if (const qsizetype escape = QStringView(u"\"\\/'bfnrt").indexOf(current()); escape >= 0) {
                text.put(QStringView(u"\"\\/'\b\f\n\r\t")[escape]);
                ++m_position;
            }
        }
        return addText(Kind::Text, text.slice());
    }

    quint32 ParseJsonNumber() {
        const qsizetype start = m_position;
        while (QStringView(u"+-0123456789.eE").contains(current()))
            ++m_position;
        // A number at the very end of the text may have been cut short.
        if (atEnd())
            return add({});
        Decimal::parse(m_text.mid(start, m_position - start)); // throws for what is no number
        return addText(Kind::Number,
                       {.start = static_cast<quint32>(start), .length = static_cast<quint32>(m_position - start)});
    }

    // A word such as tru is reported, and not passed: in a list, reading on would meet it for ever, and in an object
    // the rest of the text would be read as the next key, which takes the members that follow for this object's.
    quint32 ParseJsonBoolean() {
        if (take(u"true"))
            return add({.kind = Kind::Boolean, .flag = true});
        if (take(u"false"))
            return add({.kind = Kind::Boolean});
        report(located("Invalid Boolean"), rest());
        throw FaultyMember{};
    }

    quint32 ParseJsonNull() {
        if (take(u"null"))
            return add({.kind = Kind::Null});
        report(located("Invalid null value"), rest());
        throw FaultyMember{};
    }

    std::shared_ptr<JsonTree> m_tree;
    QStringView m_text;
    qsizetype m_position = 0;
    /// The members of the containers that are open, innermost last.
    QList<quint32> m_members;
    QString m_errors;
};

} // namespace

ParsedJson ParseJsonText(const QString& text) {
    return Reader(text).read();
}
