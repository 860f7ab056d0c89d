#pragma once

// X_KQ_TROPA_AUX, where a screen leaves the rows that a report template is about to read. All workstations share it.

#include "app/ListaCampos.h"

#include <vector>

/// Puts `rows` in place of those that meet `condition`, which comes from `sql::format`. All or nothing: it throws on
/// a failure, and the report must not be run then, since it would show the earlier rows.
void replaceReportRows(const QString& condition, const std::vector<ListaCampos>& rows);

/// The same for this workstation's own rows, whose `Usuario` is its key. That column is added here.
void replaceOwnReportRows(std::vector<ListaCampos> rows);
/// The report selection that finds them.
QString ownReportRows();
