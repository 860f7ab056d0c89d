#pragma once

#include <QString>

namespace bench {

/// The floor of a listing: SQLite alone reads each cell of `statement` once, and a plain table view paints the first
/// of them. The statement is in SQLite's own dialect, over the stored forms. Gives the milliseconds.
double bareListing(const QString& database, const QString& statement);

} // namespace bench
