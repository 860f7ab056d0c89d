#pragma once

#include "platform/data/Recordset.h"
#include "platform/reports/Document.h"
#include "platform/reports/Query.h"

#include <functional>

namespace reports {

/// Runs a SELECT, and throws when it fails.
using RowReader = std::function<Recordset(const QString& statement)>;

/// Fills the template `file` (see `loadTemplate`) with the requested rows and lays it out on pages. A template that
/// has nothing to show without rows, such as a label, then gives no pages. Every failure throws Error.
Document makeReport(const QString& file, const Request& request, const RowReader& read);

} // namespace reports
