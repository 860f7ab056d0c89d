#include "articles/json/JsonValue.h"

#include "platform/text/Error.h"
#include "platform/text/Regional.h"

QString JsonValue::toText() const {
    if (m_kind == Kind::Boolean)
        return m_flag ? "true" : "false";
    return m_kind == Kind::Number ? m_number.toString(regional::kDecimalMark) : m_text;
}

const JsonValue& JsonValue::operator[](const QString& key) const {
    static const JsonValue missing;
    const auto position = m_positions.constFind(key);
    return position == m_positions.cend() ? missing : m_items[*position];
}

void JsonValue::add(const QString& key, JsonValue value) {
    if (contains(key))
        throw Error(errors::kInvalidArgument, "La clave ya existe");
    m_positions.insert(key, m_items.size());
    m_keys << key;
    append(std::move(value));
}
