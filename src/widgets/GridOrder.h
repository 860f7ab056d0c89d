#pragma once

#include <QString>

#include <vector>

/// One item of an ORDER BY.
struct OrderTerm {
    QString expression;
    bool descending = false;
};

using OrderTerms = std::vector<OrderTerm>;

/// The items of a clause, given with or without its "ORDER BY".
OrderTerms parseOrder(const QString& clause);
/// The clause as the grid's status bar shows it: " Order by [A] Asc , [B] Desc ".
QString orderText(const OrderTerms& terms);

/// Whether two expressions read the same, letter case, brackets and a table's prefix aside.
bool sameExpression(const QString& a, const QString& b);
/// `terms` with `last` at the end and no earlier mention of it.
OrderTerms withLastTerm(OrderTerms terms, const OrderTerm& last);
