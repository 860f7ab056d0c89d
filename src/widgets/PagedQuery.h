#pragma once

#include "platform/data/ResultSet.h"
#include "platform/tsql/Scanner.h"
#include "widgets/GridOrder.h"
#include "widgets/GridPage.h"
#include "widgets/QueryColumns.h"

#include <optional>

/// The CONVERT style dd/mm/yyyy.
inline constexpr int kDayFirstStyle = 103;

/// What one page of a grid is to hold.
struct PageRequest {
    QueryColumns columns;
    /// A condition beside the statement's own; may be empty.
    QString filter = {};
    /// Empty for the statement's own order.
    OrderTerms order = {};
    /// Counted from 1.
    int page = 1;
    int pageSize = 1;
    /// The CONVERT style in which dates are shown.
    int dateStyle = kDayFirstStyle;
    bool roundAmounts = false;

    qint64 rowsBefore() const { return static_cast<qint64>(page - 1) * pageSize; }
};

/// How the grid writes each column of the page that `pageSql` reads for `request`. Days are read as they are stored
/// and written by the grid, only for the rows that come into sight: a database would write them for every row of the
/// page.
std::vector<CellFormat> pageFormats(const PageRequest& request);

/// The paging engine: takes a host's SELECT apart and writes the statements that count it and read one page of it.
/// A page is a run of positions in an order without ties, so every row lies on exactly one page whatever its key.
/// It runs nothing itself.
class PagedQuery {
public:
    /// Nothing for a statement that can only be shown whole: a join, a grouping, a procedure call or a batch.
    static std::optional<PagedQuery> of(const QString& statement);

    /// Gives the statement's columns for the price of one row.
    QString probeSql() const;
    /// Gives the columns of its source; empty when they are the statement's own.
    QString sourceProbeSql() const;
    /// Takes what the two probes gave. The members below need it.
    void describe(const std::vector<Field>& fields, const std::vector<Field>& sourceFields, const QString& key);

    /// The statement's columns but for long texts and images.
    const QueryColumns& columns() const { return m_columns; }
    /// From the statement or its source; nothing when neither has it.
    const std::optional<QueryColumn>& key() const { return m_key; }

    QueryColumn columnOf(const Field& field) const;
    /// The statement's ORDER BY clause, or nothing.
    QString ownOrder() const;

    QString countSql(const QString& filter) const;
    /// The columns come back without their names.
    QString pageSql(const PageRequest& request) const;
    /// Every row that passes `filter`, with the statement's own columns and order.
    QString wholeSql(const QString& filter) const;

private:
    PagedQuery(tsql::SelectClauses clauses, bool nested);
    static PagedQuery nested(const QString& rows, const tsql::SelectClauses& written);

    tsql::SelectClauses select(const QString& columns, const QString& filter) const;
    QString sortExpression(const QString& written) const;
    QString orderWithoutTies(const OrderTerms& order) const;

    tsql::SelectClauses m_clauses;
    /// The host's statement is the source, as a derived table.
    bool m_nested = false;
    /// The host's select list, as written.
    std::vector<tsql::SelectColumn> m_items;
    /// Every column of the result; an ORDER BY may count them.
    QueryColumns m_resultColumns;
    QueryColumns m_columns;
    std::optional<QueryColumn> m_key;
    QueryColumns m_tieBreakers;
};

/// The items of a statement's select list; none when it is no single SELECT.
std::vector<tsql::SelectColumn> selectItems(const QString& statement);
/// What an item selects, fit to stand inside another expression.
QString sourceExpression(const tsql::SelectColumn& item);
