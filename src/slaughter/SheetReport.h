#pragma once

namespace sheets {

struct Sheet;

/// Shows the internal sheet in the preview window. Throws when its rows cannot be prepared.
void printInternal(const Sheet& sheet);

} // namespace sheets
