#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The statements that make a destination's rows like the main database's. Whatever fails here throws.

#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"

class DB_Dll;

/// The rows of a table that a change touched.
class ChangedRows {
public:
    /// Refuses to stand for the whole table: there must be a key value or a condition.
    ChangedRows(const QString& table, const std::vector<Value>& keyValues, const QString& condition);

    const QString& table() const { return m_table.text; }

    /// As the destination has them now.
    Recordset heldBy(DB_Dll& destination) const;

    /// One for each row, with the columns that the destination's table has.
    QStringList inserts(DB_Dll& destination) const;
    /// Sets the columns in which the first `held` row differs; no statement when there is none.
    QStringList update(const Recordset& held) const;
    QString deletion() const;

private:
    sql::Raw m_table;
    sql::Raw m_where;
};
