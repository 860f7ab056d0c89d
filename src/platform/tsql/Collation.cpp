#include "platform/tsql/Collation.h"

#include <algorithm>
#include <array>

namespace tsql {
namespace {

/// From the highest bits down: the character's class, its plain lower-case letter, its accent.
using Weight = quint32;

constexpr int kAccentBits = 8;
constexpr int kClassShift = 29;
constexpr Weight kDigitClass = 1U << kClassShift;
constexpr Weight kLetterClass = 2U << kClassShift;
constexpr char32_t kEndOfLatin = 0x180;
constexpr char16_t kFirstCombiningAccent = 0x300;

Weight latinWeight(QChar c) {
    Weight accent = 0;
    if (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        accent = parts.back().unicode() - kFirstCombiningAccent + 1U;
        c = parts.front();
    }
    const Weight group = c.isLetter() ? kLetterClass : (c.isDigit() ? kDigitClass : 0);
    return group | Weight{c.toLower().unicode()} << kAccentBits | accent;
}

const Weight* latinWeights() {
    static const auto kWeights = [] {
        std::array<Weight, kEndOfLatin> weights{};
        for (char16_t code = 0; code < kEndOfLatin; ++code)
            weights.at(code) = latinWeight(code);
        return weights;
    }();
    return kWeights.data();
}

Weight weightOf(char32_t code) {
    if (code < kEndOfLatin)
        return latinWeights()[code];
    const char32_t folded = code <= QChar::LastValidCodePoint ? QChar::toCaseFolded(code) : 0;
    return kLetterClass | folded << kAccentBits;
}

Weight weightOf(QChar c, Accents accents) {
    if (accents == Accents::Exact)
        return c.unicode();
    return weightOf(c.unicode()) >> (accents == Accents::Ignored ? kAccentBits : 0);
}

/// Decodes one character and steps over it. Malformed bytes decode to something, consistently.
char32_t takeCharacter(const uchar*& at, const uchar* end) {
    char32_t code = *at++;
    if (code < 0xC0)
        return code;
    const int following = code < 0xE0 ? 1 : (code < 0xF0 ? 2 : 3);
    code &= 0x3FU >> following;
    for (int i = 0; i < following && at != end; ++i)
        code = code << 6 | (*at++ & 0x3FU);
    return code;
}

const uchar* endWithoutBlanks(const uchar* text, int size) {
    while (size > 0 && text[size - 1] == ' ')
        --size;
    return text + size;
}

class LikePattern {
public:
    LikePattern(QStringView pattern, QChar escape, Accents accents)
        : m_pattern(pattern), m_escape(escape), m_accents(accents) {}

    bool matches(QStringView value) const {
        qsizetype significant = value.size();
        while (significant > 0 && value[significant - 1] == u' ')
            --significant;

        // On a mismatch, the last % takes one more character and the rest is tried again.
        qsizetype afterPercent = kNone;
        qsizetype percentEnd = 0;
        qsizetype p = 0;
        qsizetype v = 0;
        while (p < m_pattern.size() || v < significant) {
            if (p < m_pattern.size() && m_pattern[p] == u'%' && m_escape != u'%') {
                afterPercent = ++p;
                percentEnd = v;
                if (p == m_pattern.size())
                    return true;
            } else if (p < m_pattern.size() && v < value.size() && takeElement(p, value[v])) {
                ++v;
            } else if (afterPercent != kNone && percentEnd < value.size()) {
                p = afterPercent;
                v = ++percentEnd;
            } else {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr qsizetype kNone = -1;

    Weight weight(QChar c) const { return weightOf(c, m_accents); }

    /// Steps over the element at `p` and says whether it admits `c`.
    bool takeElement(qsizetype& p, QChar c) const {
        const QChar first = m_pattern[p++];
        if (!m_escape.isNull() && first == m_escape)
            return p < m_pattern.size() && weight(m_pattern[p++]) == weight(c);
        if (first != u'[')
            return first == u'_' || first == c || weight(first) == weight(c);

        const qsizetype close = m_pattern.indexOf(u']', p);
        if (close == kNone)
            return false;
        const QStringView members = m_pattern.sliced(p, close - p);
        p = close + 1;
        return members.startsWith(u'^') ? !inClass(members.sliced(1), c) : inClass(members, c);
    }

    bool inClass(QStringView members, QChar c) const {
        for (qsizetype i = 0; i < members.size(); ++i) {
            const Weight lowest = weight(members[i]);
            if (i + 2 < members.size() && members[i + 1] == u'-')
                i += 2;
            if (weight(c) >= lowest && weight(c) <= weight(members[i]))
                return true;
        }
        return false;
    }

    QStringView m_pattern;
    QChar m_escape;
    Accents m_accents;
};

} // namespace

int compareText(const char* a, int aSize, const char* b, int bSize, Accents accents) {
    const auto* left = reinterpret_cast<const uchar*>(a);
    const auto* right = reinterpret_cast<const uchar*>(b);
    const uchar* const leftEnd = endWithoutBlanks(left, aSize);
    const uchar* const rightEnd = endWithoutBlanks(right, bSize);
    if (accents == Accents::Exact) {
        while (left != leftEnd && right != rightEnd) {
            const char32_t leftCode = takeCharacter(left, leftEnd);
            const char32_t rightCode = takeCharacter(right, rightEnd);
            if (leftCode != rightCode)
                return leftCode < rightCode ? -1 : 1;
        }
        return left != leftEnd ? 1 : (right != rightEnd ? -1 : 0);
    }

    int byAccent = 0; // decides only between texts of the same letters
    while (left != leftEnd && right != rightEnd) {
        if (*left == *right && *left < 0x80) {
            ++left;
            ++right;
            continue;
        }
        const Weight leftWeight = weightOf(takeCharacter(left, leftEnd));
        const Weight rightWeight = weightOf(takeCharacter(right, rightEnd));
        if (leftWeight == rightWeight)
            continue;
        const int order = leftWeight < rightWeight ? -1 : 1;
        if (leftWeight >> kAccentBits != rightWeight >> kAccentBits)
            return order;
        if (byAccent == 0 && accents == Accents::Count)
            byAccent = order;
    }
    if (left != leftEnd)
        return 1;
    return right != rightEnd ? -1 : byAccent;
}

qsizetype findText(QStringView text, QStringView wanted, qsizetype from, Accents accents) {
    if (wanted.isEmpty() || from >= text.size())
        return -1;
    const auto* const found =
        std::search(text.begin() + from, text.end(), wanted.begin(), wanted.end(),
                    [&](QChar a, QChar b) { return weightOf(a, accents) == weightOf(b, accents); });
    return found == text.end() ? -1 : found - text.begin();
}

bool isLike(QStringView value, QStringView pattern, QChar escape, Accents accents) {
    return LikePattern(pattern, escape, accents).matches(value);
}

} // namespace tsql
