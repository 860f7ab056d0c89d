#pragma once

// What the translator must know of the database and of the connection.

#include "platform/tsql/Ast.h"

namespace tsql {

struct TableColumn {
    QString name;
    Type type;
    bool nullable = true;
    bool identity = false;
    QString defaultSql = "NULL"; ///< already translated
};

/// A table or a view.
struct Relation {
    QString name;
    std::vector<TableColumn> columns; ///< of a table
    std::optional<Query> view;

    /// Refuses a name that is not a column's.
    const TableColumn& column(const QString& columnName) const;
};

class Catalogue {
public:
    virtual ~Catalogue() = default;

    /// Null when there is none. What it points to lasts until the next statement.
    virtual const Relation* find(const QString& name) = 0;
    /// Refuses an unknown name.
    const Relation& get(const QString& name);
};

/// What a statement can ask about the ones before it.
struct SessionState {
    QString database;
    std::optional<qint64> lastIdentity;
    qint64 rowCount = 0;
    int lastError = 0;
    int transactionCount = 0;
    QString identityInsertTable;
};

/// Names of tables, columns and aliases ignore case.
inline bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace tsql
