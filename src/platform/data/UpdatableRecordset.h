#pragma once

#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"

#include <functional>
#include <map>

class Connection;

/// Rows of one table, or of a view of one, that can be added, changed and deleted. Each write is one statement,
/// which throws when it fails; values that were set and not written are dropped.
///
///     UpdatableRecordset rows(connection, "TA_CONFIGURACION", sql::format("CLAVE = ?", key));
///     if (rows.Eof())
///         rows.AddNew();
///     rows.set("Valor", value);
///     rows.Update();
///
/// A row is found again by its identity column. Without one it is found by all that it held, long texts and images
/// apart, so rows that are alike in all that change together.
class UpdatableRecordset : public Recordset {
public:
    /// Adapts every statement to the user and the server before it runs.
    using Rewrite = std::function<QString(const QString&)>;

    /// The condition for a recordset that only adds rows.
    static constexpr const char* kNoRows = "1 = 0";

    /// `table` and `condition` are SQL that the program wrote. `connection` must outlive the recordset.
    UpdatableRecordset(Connection& connection, QString table, const QString& condition, Rewrite rewrite = {});

    /// Starts a new row. Fields that are not set get the table's defaults; the row does not join the recordset.
    void AddNew();
    /// Sets a field of the new row, or else of the current one. A text for a number or a date is read in the regional
    /// format; a blank one is Null, and any other throws.
    void set(const QString& name, const Value& value);
    /// Writes what was set. After a failure the values are still there, to try again or to cancel.
    void Update();
    void CancelUpdate();
    /// Deletes the current row; the next one becomes current.
    void Delete();

private:
    QString adapted(const QString& statement) const;
    sql::Raw nameOf(int column) const;
    sql::Raw currentRowCondition() const;
    void writeCurrentRow(const QString& statement);
    void insertRow();
    void updateRow();

    Connection* m_connection;
    sql::Raw m_table;
    Rewrite m_rewrite;
    std::map<int, Value> m_changes;
    bool m_adding = false;
    int m_changedPosition = 0;
};
