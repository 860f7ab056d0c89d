#pragma once

#include "lookup/Lookup.h"
#include "lookup/QueryMasks.h"

/// The most rows that a lookup by table name lists, as the plant has set it.
int lookupRowLimit();

/// The statement that `request` lists: its own, or the one that its table's mask or columns give. Nothing when the
/// mask gives no column to search in.
std::optional<QString> lookupStatement(const LookupRequest& request, const std::vector<MascaraConsulta>& masks);
/// Whether `request` brings its own statement rather than a table's name.
bool hasOwnStatement(const LookupRequest& request);
