#pragma once

#include "widgets/QueryColumns.h"

/// The condition that holds where any of `columns` contains `text`; "%" and "_" in it are wildcards. A date column
/// matches the whole day that the text names, and nothing when the text is no date.
QString searchCondition(const QueryColumns& columns, const QString& text);
