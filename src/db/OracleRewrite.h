#pragma once

#include <QString>

/// One T-SQL statement in Oracle's dialect, as far as the program's own statements need it. Of literals only dates,
/// bytes and comparisons with '' change. Throws for a literal that is not closed, and for what Oracle has no form of.
QString rewriteForOracle(const QString& statement);
