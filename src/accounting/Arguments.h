#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// What all of Lbc_Asiento's methods do with their arguments and their errors.

#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"

namespace accounting {

/// These throw for a text that is no date or no whole number, so none reaches a statement.
QDate dateOf(const QString& text);
int wholeNumberOf(const QString& text);
/// Throws for Null.
Value required(const Recordset& row, const QString& column);

template <typename... Values>
Recordset rowsOf(const QString& pattern, const Values&... values) {
    return gBase().AbrirRecordset(sql::format(pattern, values...));
}

/// Runs a method's work as one step. When that fails for good, the answer is its type's empty value.
template <typename Work>
auto reporting(const QString& routine, Work work) {
    decltype(work()) answer{};
    runStep(reportedAs(routine), [&] { answer = work(); });
    return answer;
}

} // namespace accounting
