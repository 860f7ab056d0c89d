#pragma once

#include <QString>

// Reading and reshaping a lookup's statement. Literals and subqueries are never taken for its clauses.

/// Whether `text` occurs in the statement, also inside a name, but not inside a literal.
bool mentions(const QString& statement, const QString& text);
/// The table or view after the first FROM, as it is spelled there.
QString tableOf(const QString& statement);
bool isOrdered(const QString& statement);

/// A result column's name as a statement can take it: in brackets only when it needs them.
QString columnReference(const QString& name);

/// The statement reduced to the rows that also meet `condition`, in the same order.
QString narrowed(const QString& statement, const QString& condition);

/// The first `limit` rows of `source` that meet `condition`, which may be blank.
QString selectTop(int limit, const QString& columns, const QString& source, const QString& condition);
