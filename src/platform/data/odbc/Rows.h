#pragma once

#include "platform/data/ResultSet.h"

namespace odbc {

class Handle;

/// The columns of the statement's current result; none when it only wrote. Throws `DatabaseError`, as `readRows` does.
std::vector<Field> describeColumns(const Handle& statement);

/// Fetches the whole current result.
ResultSet readRows(const Handle& statement, std::vector<Field> fields);

} // namespace odbc
