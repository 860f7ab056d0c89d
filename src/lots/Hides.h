#pragma once

// A bovine or ovine lot brings as many hides into stock as it has heads for slaughter.

#include "app/HeadCounts.h"

#include <optional>

namespace lots {

/// Books the hides of a lot that has just been saved with the lines `now`: all of them for a new lot, and otherwise
/// the difference from the lines that it had `before`. Throws when a movement cannot be written.
void bookHides(const QString& lotNumber, const std::optional<HeadCounts>& before, const HeadCounts& now);

} // namespace lots
