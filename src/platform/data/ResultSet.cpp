#include "platform/data/ResultSet.h"

#include "platform/text/Error.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {
constexpr qint64 kMsecsPerDay = 86'400'000;
}

bool Field::isText() const {
    return Type == FieldType::Text || Type == FieldType::FixedText || Type == FieldType::LongText;
}

bool Field::isNumber() const {
    return !isText() && !isDate() && Type != FieldType::Bit && Type != FieldType::Image;
}

Value ResultSet::at(int row, int column) const {
    const size_t index = indexOf(row, column);
    const qint64 cell = numberAt(index);
    switch (m_kinds[index]) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Bit:
        return cell != 0;
    case Value::Kind::Integer:
        return cell;
    case Value::Kind::Float:
        return std::bit_cast<double>(cell);
    case Value::Kind::Decimal:
        return Currency::fromUnits(cell);
    case Value::Kind::Text:
        return QString::fromUtf8(stored(cell));
    case Value::Kind::Date:
        return {QDate::fromJulianDay(cell / kMsecsPerDay),
                QTime::fromMSecsSinceStartOfDay(static_cast<int>(cell % kMsecsPerDay))};
    case Value::Kind::Bytes:
        return stored(cell).toByteArray();
    }
    return {};
}

QByteArrayView ResultSet::textAt(int row, int column) const {
    const size_t index = indexOf(row, column);
    return m_kinds[index] == Value::Kind::Text ? stored(numberAt(index)) : QByteArrayView();
}

void ResultSet::append(const Value& value) {
    m_cells.push_back(narrowed(pack(value)));
    m_kinds.push_back(value.kind());
}

void ResultSet::appendUtf8(QByteArrayView text) {
    // Listings repeat names row after row, and such cells share their bytes.
    const size_t above = m_kinds.size() - m_fields.size();
    const bool repeats =
        above < m_kinds.size() && m_kinds[above] == Value::Kind::Text && stored(numberAt(above)) == text;
    m_cells.push_back(repeats ? m_cells[above] : narrowed(store(text)));
    m_kinds.push_back(Value::Kind::Text);
}

void ResultSet::set(int row, int column, const Value& value) {
    const size_t index = indexOf(row, column);
    m_cells[index] = narrowed(pack(value));
    m_kinds[index] = value.kind();
}

void ResultSet::removeRow(int row) {
    const auto first = static_cast<std::ptrdiff_t>(indexOf(row, 0));
    m_cells.erase(m_cells.begin() + first, m_cells.begin() + first + columnCount());
    m_kinds.erase(m_kinds.begin() + first, m_kinds.begin() + first + columnCount());
}

size_t ResultSet::indexOf(int row, int column) const {
    const size_t index = static_cast<size_t>(row) * m_fields.size() + static_cast<size_t>(column);
    if (row < 0 || column < 0 || column >= columnCount() || index >= m_kinds.size())
        throw Error(errors::kOutOfRange, "El subíndice está fuera del intervalo");
    return index;
}

qint64 ResultSet::pack(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Bit:
    case Value::Kind::Integer:
        return value.toInteger();
    case Value::Kind::Float:
        return std::bit_cast<qint64>(value.toDouble());
    case Value::Kind::Decimal:
        return value.toCurrency().units();
    case Value::Kind::Text:
        return store(value.toText().toUtf8());
    case Value::Kind::Date:
        return value.toDate().toJulianDay() * kMsecsPerDay + value.toTime().msecsSinceStartOfDay();
    case Value::Kind::Bytes:
        return store(value.toBytes());
    }
    return 0;
}

qint32 ResultSet::narrowed(qint64 number) {
    if (number >= 0 && std::in_range<qint32>(number))
        return static_cast<qint32>(number);
    if (m_wide.empty() || m_wide.back() != number)
        m_wide.push_back(number);
    return ~static_cast<qint32>(m_wide.size() - 1);
}

qint64 ResultSet::numberAt(size_t index) const {
    const qint32 cell = m_cells[index];
    return cell >= 0 ? cell : m_wide[static_cast<quint32>(~cell)];
}

qint64 ResultSet::store(QByteArrayView bytes) {
    const auto offset = static_cast<qint64>(m_bytes.size());
    const auto length = static_cast<quint32>(bytes.size());
    m_bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    m_bytes.append(bytes.begin(), bytes.end());
    return offset;
}

QByteArrayView ResultSet::stored(qint64 offset) const {
    quint32 length = 0;
    std::memcpy(&length, m_bytes.data() + offset, sizeof length);
    return {m_bytes.data() + offset + sizeof length, static_cast<qsizetype>(length)};
}
