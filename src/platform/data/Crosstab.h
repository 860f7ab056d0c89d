#pragma once

// pr_crosstab, which on SQL Server is a stored procedure of the suite's database. The embedded driver works it out
// with this, and so does the program on Oracle, above the connection.

#include "platform/data/ResultSet.h"

#include <QStringList>

/// The row columns, then a column for each pivot value, named like "SUM_" + value, with the aggregate or Null.
class Crosstab {
public:
    /// Which rows and which pivot values are one line and one column.
    enum class Grouping {
        /// Those that the server's collation takes as equal, as the procedure groups them on SQL Server.
        ByCollation,
        /// Only texts that are equal character for character, whatever the server's sort: for Oracle, where a
        /// linguistic NLS_SORT would rank as one two texts that its GROUP BY keeps apart, and a cell would be lost.
        Binary,
    };

    /// Source, pivot expression, row columns, value column, aggregate, condition without WHERE, ORDER BY clause.
    explicit Crosstab(const QStringList& arguments, Grouping grouping = Grouping::ByCollation);

    /// The T-SQL query that gives one row for each filled cell.
    const QString& cellQuery() const { return m_cellQuery; }
    ResultSet pivoted(const ResultSet& cells) const;

private:
    QString m_aggregate;
    QString m_cellQuery;
};
