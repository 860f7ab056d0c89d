#pragma once

class LookupList;
class QKeyEvent;

/// The keys that count in the selected row's "**Cantidad**" column: Insert adds one, Delete takes one away and
/// Shift+Insert asks for the quantity. A row with a quantity is ticked. False for any other key.
bool countWithKey(LookupList& list, const QKeyEvent& key);
