#pragma once

// Confidential tables have a view each, named with "SS_", that shows what ordinary users may see.
// "@Admin_" before a table's name asks for the table itself. Literals are never touched.

#include <QString>

bool hasAdminMark(const QString& statement);
QString withoutAdminMarks(const QString& statement);

/// The statement as a user who is no administrator may run it, from the suite's program called `program`.
/// Unless `confidentialEntries`, one that mentions the accounting entries keeps all its tables.
QString withRestrictedViews(const QString& statement, bool confidentialEntries, const QString& program);
