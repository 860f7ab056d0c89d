#include "articles/json/JsonValue.h"

#include "articles/json/JsonTree.h"
#include "platform/text/Regional.h"

JsonValue::JsonValue(const QString& text) {
    auto tree = std::make_shared<JsonTree>();
    tree->read = text;
    tree->nodes.push_back({.kind = Kind::Text, .length = static_cast<quint32>(text.size())});
    m_tree = std::move(tree);
}

JsonValue::Kind JsonValue::kind() const {
    return m_tree ? m_tree->nodes[m_node].kind : Kind::Empty;
}

bool JsonValue::flag() const {
    return kind() == Kind::Boolean && m_tree->nodes[m_node].flag;
}

Decimal JsonValue::number() const {
    // The reader has checked that the number converts.
    return kind() == Kind::Number ? Decimal::parse(m_tree->text(m_node)) : Decimal();
}

QString JsonValue::toText() const {
    switch (kind()) {
    case Kind::Boolean:
        return flag() ? "true" : "false";
    case Kind::Number:
        return number().toString(regional::kDecimalMark);
    case Kind::Text:
        return m_tree->text(m_node).toString();
    default:
        return {};
    }
}

qsizetype JsonValue::count() const {
    return isContainer() ? m_tree->nodes[m_node].length : 0;
}

JsonValue JsonValue::at(qsizetype index) const {
    if (index < 0 || index >= count())
        return {};
    return {m_tree, m_tree->members[m_tree->nodes[m_node].start + index]};
}

QString JsonValue::keyAt(qsizetype index) const {
    if (kind() != Kind::Dictionary || index < 0 || index >= count())
        return {};
    return m_tree->key(m_tree->members[m_tree->nodes[m_node].start + index]).toString();
}

JsonValue JsonValue::operator[](const QString& key) const {
    if (kind() != Kind::Dictionary)
        return {};
    const JsonTree::Node& dictionary = m_tree->nodes[m_node];
    for (quint32 index = 0; index < dictionary.length; ++index) {
        if (const quint32 member = m_tree->members[dictionary.start + index]; m_tree->key(member) == key)
            return {m_tree, member};
    }
    return {};
}
