#pragma once

// Between the data layer's fields and values and the forms in which SQLite holds them.

#include "platform/data/ResultSet.h"
#include "platform/data/embedded/Sqlite.h"
#include "platform/tsql/Translator.h"

namespace embedded {

std::vector<Field> fieldsOf(const std::vector<tsql::ResultColumn>& columns);

ResultSet readRows(Database& database, const tsql::TranslatedQuery& query);

/// `value` as `column` takes it.
tsql::Scalar storedForm(const Value& value, const tsql::TableColumn& column);

} // namespace embedded
