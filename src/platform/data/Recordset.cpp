#include "platform/data/Recordset.h"

namespace {

Error noCurrentRow() {
    return {errors::kNoCurrentRow, "La operación solicitada requiere un registro actual."};
}

Error unknownField(const QString& name) {
    return {errors::kUnknownField, "No se encontró el campo " + name + " en el resultado de la consulta."};
}

} // namespace

Recordset::Recordset(ResultSet rows) : m_rows(std::move(rows)) {
    for (int column = m_rows->columnCount() - 1; column >= 0; --column)
        m_columns.insert(m_rows->fields()[static_cast<size_t>(column)].Name.toCaseFolded(), column);
}

void Recordset::Close() {
    *this = Recordset();
}

const ResultSet& Recordset::rows() const {
    if (!m_rows)
        throw Error(errors::kObjectClosed, "La operación no está permitida si la consulta está cerrada.");
    return *m_rows;
}

bool Recordset::Bof() const {
    return RecordCount() == 0 || m_position < 0;
}

bool Recordset::Eof() const {
    return RecordCount() == 0 || m_position >= RecordCount();
}

void Recordset::setAbsolutePosition(int position) {
    if (position < 1 || position > RecordCount())
        throw noCurrentRow();
    m_position = position - 1;
}

void Recordset::MoveFirst() {
    m_position = 0;
}

void Recordset::MoveLast() {
    m_position = RecordCount() - 1;
}

void Recordset::MoveNext() {
    if (Eof())
        throw noCurrentRow();
    ++m_position;
}

void Recordset::MovePrevious() {
    if (Bof())
        throw noCurrentRow();
    --m_position;
}

std::optional<int> Recordset::findField(const QString& name) const {
    const auto found = m_columns.constFind(name.toCaseFolded());
    return rows().columnCount() == 0 || found == m_columns.cend() ? std::nullopt : std::optional(*found);
}

int Recordset::indexOf(const QString& name) const {
    if (const auto column = findField(name))
        return *column;
    throw unknownField(name);
}

Value Recordset::operator[](int column) const {
    if (column < 0 || column >= rows().columnCount())
        throw unknownField(QString::number(column));
    requireCurrentRow();
    return rows().at(m_position, column);
}

void Recordset::requireCurrentRow() const {
    if (m_position < 0 || m_position >= RecordCount())
        throw noCurrentRow();
}

std::vector<std::vector<Value>> Recordset::GetRows() {
    std::vector<std::vector<Value>> result;
    for (m_position = std::max(m_position, 0); !Eof(); MoveNext()) {
        auto& row = result.emplace_back();
        for (int column = 0; column < rows().columnCount(); ++column)
            row.push_back((*this)[column]);
    }
    return result;
}

Recordset::Cursor Recordset::begin() {
    MoveFirst();
    return {this};
}
