#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/json/Decimal.h"

#include <QString>

#include <memory>

struct JsonTree;

/// A node of a JSON tree. What is missing reads as the empty value, so `reply["data"]["name"]` is always safe.
/// A value is a handle: copying it is cheap, and the tree it points into lives as long as any of its values.
class JsonValue {
public:
    enum class Kind : quint8 { Empty, Null, Boolean, Number, Text, Dictionary, Collection };

    /// The empty value.
    JsonValue() = default;
    /// A text of its own, outside any tree.
    explicit JsonValue(const QString& text);

    Kind kind() const;
    bool isContainer() const { return kind() == Kind::Dictionary || kind() == Kind::Collection; }

    /// False, zero and "" for a value of another kind.
    bool flag() const;
    Decimal number() const;
    /// A text as it is, a number with the decimal comma, "true" or "false"; empty for anything else.
    QString toText() const;

    /// A list's elements or a dictionary's members, counted from 0 in the order read; 0 for anything else.
    qsizetype count() const;
    JsonValue at(qsizetype index) const;
    /// The key of a dictionary's member; empty for a list's element.
    QString keyAt(qsizetype index) const;
    /// Keys are compared exactly.
    JsonValue operator[](const QString& key) const;

    /// The elements or members, for a range-for.
    class Iterator {
    public:
        Iterator(const JsonValue& container, qsizetype index) : m_container(&container), m_index(index) {}
        JsonValue operator*() const { return m_container->at(m_index); }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const JsonValue* m_container;
        qsizetype m_index;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, count()}; }

private:
    friend struct JsonTree;
    JsonValue(std::shared_ptr<const JsonTree> tree, quint32 node) : m_tree(std::move(tree)), m_node(node) {}

    std::shared_ptr<const JsonTree> m_tree;
    quint32 m_node = 0;
};
