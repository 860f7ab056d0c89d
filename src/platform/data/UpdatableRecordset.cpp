#include "platform/data/UpdatableRecordset.h"

#include "platform/data/Connection.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

namespace {

constexpr int kRowNotFound = -2147217864;

Value converted(const Value& value, const Field& field) {
    if (value.isNull() || field.Type == FieldType::Image)
        return value;
    if (field.isText())
        return value.toText();
    if (value.kind() != Value::Kind::Text)
        return value;

    const QString text = value.toText();
    const Value parsed = field.isDate() ? Value(regional::parseDateTime(text)) : Value(regional::parseNumber(text));
    if (parsed.isNull() && !isBlank(text))
        throw Error(errors::kWrongValueType, "El valor no es válido para el campo " + field.Name + ".");
    return parsed;
}

bool canBeCompared(const Field& field) {
    // A single-precision number does not come back from its decimal text as the same number.
    return field.Type != FieldType::LongText && field.Type != FieldType::Image && field.Type != FieldType::Single;
}

} // namespace

UpdatableRecordset::UpdatableRecordset(Connection& connection, QString table, const QString& condition, Rewrite rewrite)
    : m_connection(&connection), m_table{std::move(table)}, m_rewrite(std::move(rewrite)) {
    Recordset::operator=(
        connection.query(adapted(sql::format("SELECT * FROM ? WHERE ?", m_table, sql::Raw{condition}))));
}

void UpdatableRecordset::AddNew() {
    CancelUpdate();
    m_adding = true;
}

void UpdatableRecordset::set(const QString& name, const Value& value) {
    const int column = indexOf(name);
    if (field(name).isIdentity)
        throw Error(errors::kNotUpdatable, "El campo " + name + " no se puede modificar.");
    if (!m_adding) {
        requireCurrentRow();
        if (m_changedPosition != AbsolutePosition())
            m_changes.clear();
        m_changedPosition = AbsolutePosition();
    }
    m_changes[column] = converted(value, field(name));
}

void UpdatableRecordset::Update() {
    if (m_adding)
        insertRow();
    else if (!m_changes.empty())
        updateRow();
    CancelUpdate();
}

void UpdatableRecordset::CancelUpdate() {
    m_changes.clear();
    m_adding = false;
}

void UpdatableRecordset::Delete() {
    CancelUpdate();
    writeCurrentRow(sql::format("DELETE FROM ? WHERE ?", m_table, currentRowCondition()));
    buffer().removeRow(AbsolutePosition() - 1);
}

QString UpdatableRecordset::adapted(const QString& statement) const {
    return m_rewrite ? m_rewrite(statement) : statement;
}

sql::Raw UpdatableRecordset::nameOf(int column) const {
    return sql::name(Fields()[static_cast<size_t>(column)].Name);
}

sql::Raw UpdatableRecordset::currentRowCondition() const {
    QStringList tests;
    for (int column = 0; column < std::ssize(Fields()); ++column) {
        const Field& field = Fields()[static_cast<size_t>(column)];
        if (!canBeCompared(field))
            continue;
        const Value value = (*this)[column];
        tests << (value.isNull() ? sql::format("? IS NULL", nameOf(column))
                                 : sql::format("? = ?", nameOf(column), value));
        if (field.isIdentity)
            return {tests.last()};
    }
    if (tests.isEmpty())
        throw Error(errors::kNotUpdatable, "Los registros de " + m_table.text + " no se pueden identificar.");
    return {tests.join(" AND ")};
}

void UpdatableRecordset::writeCurrentRow(const QString& statement) {
    if (m_connection->Execute(adapted(statement)) > 0)
        return;
    const DbError entry{kRowNotFound, "Otro usuario modificó o borró el registro.", "01001", 0};
    m_connection->addError(entry);
    throw DatabaseError({entry});
}

void UpdatableRecordset::insertRow() {
    QStringList names;
    std::vector<Value> values;
    for (const auto& [column, value] : m_changes) {
        names << nameOf(column).text;
        values.push_back(value);
    }
    m_connection->Execute(
        adapted(sql::format("INSERT INTO ? (?) VALUES (?)", m_table, sql::Raw{names.join(", ")}, sql::list(values))));
}

void UpdatableRecordset::updateRow() {
    if (m_changedPosition != AbsolutePosition())
        throw Error(errors::kNoCurrentRow, "El registro modificado ya no es el actual.");
    QStringList assignments;
    for (const auto& [column, value] : m_changes)
        assignments << sql::format("? = ?", nameOf(column), value);
    writeCurrentRow(
        sql::format("UPDATE ? SET ? WHERE ?", m_table, sql::Raw{assignments.join(", ")}, currentRowCondition()));
    for (const auto& [column, value] : m_changes)
        buffer().set(AbsolutePosition() - 1, column, value);
}
