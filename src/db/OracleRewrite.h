#pragma once

#include "platform/data/Crosstab.h"

#include <QString>

#include <optional>

/// One T-SQL statement in Oracle's dialect, as far as the program's own statements need it. Of literals only dates (in
/// the one form that `sql::literal` gives them), bytes, floats and comparisons with '' change; a comparison under a
/// binary collation stays binary whatever the session's NLS settings, and an equality compares whole texts of any
/// length. Throws for a literal that is not closed, and for what Oracle has no form of.
QString rewriteForOracle(const QString& statement);

/// A call of the suite's pr_crosstab, "exec pr_crosstab 'source', ...", with its arguments. Oracle's drivers would give
/// a procedure's rows only through a cursor parameter, so there the program reads the cells with the rewritten
/// `cellQuery` and pivots them itself, grouping texts that differ in case apart, as Oracle's GROUP BY does. Nothing for
/// any other statement; throws for a call without its seven arguments.
std::optional<Crosstab> crosstabCall(const QString& statement);
