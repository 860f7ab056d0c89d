#pragma once

// The statements that the program sends for a piece of work, for the floors that run the same ones on bare SQLite.

#include <QStringList>

#include <functional>

namespace bench {

/// Runs `setUp`, which logs in, and then `work`, and gives the batches that `work` sent.
QStringList capturedBatches(const std::function<void()>& setUp, const std::function<void()>& work);

/// The program's queries in SQLite's text on that database, with the dates that they turn into text in the list's
/// style (dd/mm/yyyy) and the amounts that they round to two places left as they are stored.
QStringList storedDateQueries(const QString& database, const QStringList& queries);

/// Hands statements from the preparation on to the runs.
void handOnStatements(const char* variable, const QStringList& statements);
QStringList handedOn(const char* variable);

} // namespace bench
