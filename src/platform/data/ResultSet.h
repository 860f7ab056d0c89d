#pragma once

#include "platform/data/Value.h"

#include <QByteArrayView>

#include <deque>
#include <string>
#include <vector>

/// A column's type, by the numbers that the suite's programs use for them.
enum class FieldType {
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Float = 5,
    Money = 6,
    Bit = 11,
    TinyInt = 17,
    BigInt = 20,
    FixedText = 130,
    Numeric = 131,
    DateTime = 135,
    Text = 202,
    LongText = 203,
    Image = 205,
};

/// A column of a result or of a table.
struct Field {
    QString Name;
    FieldType Type = FieldType::Text;
    /// Characters for a text, bytes for anything else.
    int DefinedSize = 0;
    /// The database gives its value: an insert leaves it out.
    bool isIdentity = false;
    /// Digits after the point of a number, or after the seconds of a time, as the server describes the column; 0
    /// where it does not say.
    int Scale = 0;

    bool isText() const;
    /// Any number but a bit.
    bool isNumber() const;
    bool isDate() const { return Type == FieldType::DateTime; }
};

/// The rows of one statement, whole in memory at five bytes for most cells plus their text.
class ResultSet {
public:
    ResultSet() = default;
    explicit ResultSet(std::vector<Field> fields) : m_fields(std::move(fields)) {}

    const std::vector<Field>& fields() const { return m_fields; }
    int columnCount() const { return static_cast<int>(m_fields.size()); }
    int rowCount() const { return m_fields.empty() ? 0 : static_cast<int>(m_kinds.size() / m_fields.size()); }
    Value at(int row, int column) const;
    /// The UTF-8 of a text cell as it is held, for a pass over many rows that need not make a QString of each; empty
    /// for a cell of any other kind.
    QByteArrayView textAt(int row, int column) const;

    /// Cells are appended left to right, row after row.
    void append(const Value& value);
    void appendUtf8(QByteArrayView text);

    void set(int row, int column, const Value& value);
    void removeRow(int row);

private:
    size_t indexOf(int row, int column) const;
    qint64 pack(const Value& value);
    qint32 narrowed(qint64 number);
    qint64 numberAt(size_t index) const;
    qint64 store(QByteArrayView bytes);
    QByteArrayView stored(qint64 offset) const;

    std::vector<Field> m_fields;
    std::vector<Value::Kind> m_kinds;
    /// The number itself, or where its length and bytes lie in `m_bytes`. One that is negative or too large lies in
    /// `m_wide`, and the cell holds the complement of its place there. A deque grows without copying.
    std::deque<qint32> m_cells;
    std::deque<qint64> m_wide;
    std::string m_bytes;
};
