#pragma once

#include "platform/data/DbError.h"
#include "platform/data/ResultSet.h"

#include <QHash>

#include <optional>

/// A cursor over the buffered rows of a statement. Reading a closed one throws, so a query that failed is never
/// taken for one without rows.
///
///     for (const Recordset& row : gBase().AbrirRecordset(...))
///         total += row["kg"].toCurrency();
class Recordset {
public:
    /// A closed recordset.
    Recordset() = default;
    /// Open, on the first row.
    explicit Recordset(ResultSet rows);

    bool isOpen() const { return m_rows.has_value(); }
    void Close();

    bool Bof() const;
    bool Eof() const;
    int RecordCount() const { return rows().rowCount(); }
    /// Counted from 1.
    int AbsolutePosition() const { return m_position + 1; }
    void setAbsolutePosition(int position);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    const std::vector<Field>& Fields() const { return rows().fields(); }
    /// Names ignore case, and the first of two equal ones counts.
    std::optional<int> findField(const QString& name) const;
    /// Throws for an unknown name. A long loop takes its columns' positions once.
    int indexOf(const QString& name) const;
    const Field& field(const QString& name) const { return Fields()[static_cast<size_t>(indexOf(name))]; }

    /// A cell of the current row.
    Value operator[](int column) const;
    Value operator[](const QString& name) const { return (*this)[indexOf(name)]; }
    /// A cell of any row, counted from 0, wherever the cursor is.
    Value at(int row, int column) const { return rows().at(row, column); }
    QByteArrayView textAt(int row, int column) const { return rows().textAt(row, column); }
    /// The rows from the current one on; the cursor ends past the last.
    std::vector<std::vector<Value>> GetRows();

    /// A range-for walks the cursor from the first row to the end.
    struct Cursor {
        Recordset* recordset;
        const Recordset& operator*() const { return *recordset; }
        void operator++() const { recordset->MoveNext(); }
        bool operator==(std::nullptr_t) const { return recordset->Eof(); }
    };
    Cursor begin();
    std::nullptr_t end() const { return nullptr; }

protected:
    void requireCurrentRow() const;
    /// Of an open recordset.
    ResultSet& buffer() { return m_rows.value(); }

private:
    const ResultSet& rows() const;

    std::optional<ResultSet> m_rows;
    QHash<QString, int> m_columns;
    int m_position = 0;
};
