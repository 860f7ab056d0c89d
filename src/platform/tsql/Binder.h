#pragma once

// The translator's core: resolves the names of queries and expressions, types them, refuses what
// the server would refuse and writes SQLite's text. Views are expanded in place.

#include "platform/tsql/Operand.h"

#include <QSet>

#include <optional>

namespace tsql {

struct NamedOperand {
    QString name;
    Operand value;
};

struct SortKey {
    Operand value;
    bool descending = false;
};

/// One item of a FROM clause.
struct Source {
    /// What qualifies its columns in the statement.
    QString name;
    QString sql;
    std::vector<NamedOperand> columns;
    /// The order in which callers expect its rows: that of their insertion, for a table.
    std::vector<SortKey> order;
};

/// What the expressions of one SELECT can see, and what they have done so far.
struct Scope {
    enum class Clause { RowWise, Having, Output, AggregateArgument };

    Scope* outer = nullptr;
    std::vector<Source> sources{};
    std::vector<SortKey> order{};
    Clause clause = Clause::RowWise;
    QStringList groupKeys{};
    /// Columns used outside any aggregate or group key.
    QStringList ungrouped{};
    bool aggregated = false;
    bool windowed = false;

    /// Looks here and then outwards; refuses an unknown or ambiguous name.
    Operand resolve(const QString& qualifier, const QString& name);
    /// The columns of "*" or "qualifier.*".
    std::vector<const NamedOperand*> expand(const QString& qualifier) const;
};

struct BoundQuery {
    std::vector<NamedOperand> columns;
    bool distinct = false;
    /// From FROM up to ORDER BY.
    QString body;
    std::vector<SortKey> order;
    QString limit;
    bool atMostOneRow = false;

    /// Its columns are called c0, c1...
    QString orderedSql() const;
    /// For use inside another statement, where order matters only to choose rows.
    QString nestedSql() const;
};

/// The query that selects all of `source`.
BoundQuery selectAll(const Source& source);
QString orderClause(const std::vector<SortKey>& keys);

class Binder {
public:
    /// Text that is kept in the database cannot take the time as a constant.
    enum class Lifetime { OneStatement, Stored };

    Binder(Catalogue& catalogue, const SessionState& session, Lifetime lifetime = Lifetime::OneStatement)
        : m_catalogue(catalogue), m_session(session), m_lifetime(lifetime) {}

    // BindQueries.cpp
    BoundQuery query(const Query& query, Scope* outer = nullptr);
    /// A query in a view, a derived table or an expression.
    BoundQuery nestedQuery(const Query& query, Scope* outer);
    /// `alias` is SQLite's name for the rows; a fresh one when empty.
    Source table(const Relation& table, QString alias = {});
    Source derived(BoundQuery query);
    /// A view or derived table as a source, whose columns must have distinct names.
    Source namedQuery(const Query& query, const QString& name, Scope* outer = nullptr);
    std::vector<NamedOperand> selectList(const std::vector<SelectItem>& items, Scope& scope);

    // BindExpressions.cpp
    Operand value(const Expr& expr, Scope& scope);
    QString condition(const Expr& expr, Scope& scope);

    /// From now on a view is bound with only those of its columns whose names `statement` or the views bound for it
    /// use, for a statement that only reads: the others would cost their binding and no row would show them.
    void bindOnlyNamedColumns(const Query& statement);

    NestingGuard nest();
    /// Of tables and nested queries, in all that was bound so far.
    int sourceCount() const { return m_aliases; }

private:
    BoundQuery select(const Select& select, const std::vector<OrderItem>& orderBy, Scope* outer);
    BoundQuery combination(const Query& query, Scope* outer);
    QString from(const std::vector<TableSource>& tables, Scope& scope);
    Source source(const TableSource& table, Scope* outer);
    QString groupBy(const std::vector<Expr>& keys, Scope& scope);
    std::vector<SortKey> sortKeys(const std::vector<OrderItem>& items, const BoundQuery& query, Scope& scope);

    QString newAlias() { return "t" + QString::number(++m_aliases); }
    /// `view`, or in `kept` the part of it that the statement can read.
    const Query& readableColumns(const Query& view, std::optional<Query>& kept);

    Operand preciseValue(const Expr& expr, Scope& scope);
    Operand operandOf(const Expr& expr, Scope& scope);
    std::vector<Operand> values(const std::vector<Expr>& exprs, Scope& scope);
    Operand variable(const QString& name) const;
    Operand chain(const Expr& expr, Scope& scope);
    Operand conversion(const Expr& expr, Scope& scope);
    Operand choice(const Expr& expr, Scope& scope);
    BoundQuery oneColumn(const Query& query, Scope& scope);
    Operand scalarSubquery(const Query& query, Scope& scope);
    QString membership(const Expr& expr, Scope& scope);
    QString logical(const Expr& expr, Scope& scope);

    // BindFunctions.cpp
    Operand call(const Expr& call, Scope& scope);
    Operand aggregate(const Expr& call, Scope& scope);
    Operand windowed(const Expr& call, Scope& scope);
    std::optional<Operand> sessionFunction(const QString& name) const;
    Operand lastIdentity() const;
    Operand runtimeFunction(const Expr& call, Scope& scope);

    Catalogue& m_catalogue;
    const SessionState& m_session;
    Lifetime m_lifetime;
    int m_aliases = 0;
    int m_depth = 0;
    int m_steps = 0;
    /// Case-folded names of the columns that the statement and the views bound for it use; none while every column
    /// of a view is bound.
    std::optional<QSet<QString>> m_named;
};

} // namespace tsql
