#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/json/Decimal.h"

#include <QHash>
#include <QStringList>

#include <vector>

/// A node of a JSON tree. What is missing reads as the empty value, so `reply["data"]["name"]` is always safe.
class JsonValue {
public:
    enum class Kind { Empty, Null, Boolean, Number, Text, Dictionary, Collection };

    /// The empty value, null, or a dictionary or list without members.
    explicit JsonValue(Kind kind = Kind::Empty) : m_kind(kind) {}
    explicit JsonValue(bool flag) : m_kind(Kind::Boolean), m_flag(flag) {}
    explicit JsonValue(Decimal number) : m_kind(Kind::Number), m_number(number) {}
    explicit JsonValue(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}

    Kind kind() const { return m_kind; }
    bool isContainer() const { return m_kind == Kind::Dictionary || m_kind == Kind::Collection; }

    /// False, zero and "" for a value of another kind.
    bool flag() const { return m_flag; }
    const Decimal& number() const { return m_number; }
    /// A text as it is, a number with the decimal comma, "true" or "false"; empty for anything else.
    QString toText() const;

    /// A list's elements or a dictionary's values, in the order read.
    const std::vector<JsonValue>& items() const { return m_items; }
    const QStringList& keys() const { return m_keys; }
    /// Keys are compared exactly.
    bool contains(const QString& key) const { return m_positions.contains(key); }
    const JsonValue& operator[](const QString& key) const;

    void append(JsonValue element) { m_items.push_back(std::move(element)); }
    /// Throws for a key that is already there.
    void add(const QString& key, JsonValue value);

private:
    Kind m_kind;
    bool m_flag = false;
    Decimal m_number;
    QString m_text;
    std::vector<JsonValue> m_items;
    QStringList m_keys;
    QHash<QString, size_t> m_positions;
};
