#pragma once

// T-SQL text to a tree. Text that is not understood throws SqlError.

#include "platform/tsql/Ast.h"

namespace tsql {

/// The statements of a batch. They need no separator: the grammar tells where each one ends.
Block parseBatch(const QString& sql);

/// Text that holds one query and nothing else.
Query parseQuery(const QString& sql);

/// A column's type, such as "decimal(14,2)", as `storedType` gives it.
Type parseType(const QString& declaration);
/// The declaration that SQLite keeps for a column of that type.
QString storedType(const Type& type);

} // namespace tsql
