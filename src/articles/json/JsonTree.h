#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// How a JSON tree is held. A reply of a few megabytes holds hundreds of thousands of values, so a value is one small
// record, and every text, key and number is a slice: of the text that was read when it stands there as it is, else of
// one text of the tree's own. No value owns an allocation.

#include "articles/json/JsonValue.h"

#include <deque>

struct JsonTree {
    /// Characters of the text that was read, or of `own`.
    struct Slice {
        quint32 start = 0;
        quint32 length = 0;
        bool own = false;
    };

    struct Node {
        JsonValue::Kind kind = JsonValue::Kind::Empty;
        bool flag = false;
        bool ownKey = false;
        bool ownText = false;
        /// A dictionary member's key.
        quint32 keyStart = 0;
        quint32 keyLength = 0;
        /// A text or a number: its characters. A container: its members' nodes, in `members`.
        quint32 start = 0;
        quint32 length = 0;

        Slice key() const { return {keyStart, keyLength, ownKey}; }
        Slice text() const { return {start, length, ownText}; }
    };

    /// Positions are of 32 bits, which address a text of this length.
    static constexpr qsizetype kLongestText = qsizetype{1} << 31;

    QString read;
    QString own;
    /// In blocks, so that growing never copies them.
    std::deque<Node> nodes;
    std::deque<quint32> members;

    QStringView operator()(Slice slice) const {
        return QStringView(slice.own ? own : read).mid(slice.start, slice.length);
    }
    QStringView key(quint32 node) const { return (*this)(nodes[node].key()); }
    QStringView text(quint32 node) const { return (*this)(nodes[node].text()); }

    static JsonValue valueOf(std::shared_ptr<const JsonTree> tree, quint32 node) { return {std::move(tree), node}; }
};
