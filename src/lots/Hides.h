#pragma once

// A bovine or ovine lot brings as many hides into stock as it has heads for slaughter.

#include "app/HeadCounts.h"

#include <optional>

class Batch;

namespace lots {

/// Adds to the lot's save the movements of its hides, for the lines `now`: all of them for a new lot, and otherwise
/// the difference from the lines that it had `before`. Throws when the hide article cannot be read.
void bookHides(Batch& batch, const QString& lotNumber, const std::optional<HeadCounts>& before, const HeadCounts& now);

} // namespace lots
