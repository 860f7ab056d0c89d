#pragma once

#include "app/HeadCounts.h"

#include <map>

namespace lots {

/// Carcasses, by `categoryKey`.
using WeighedByCategory = std::map<QString, Currency>;

/// A category's code without its padding and its letter case.
QString categoryKey(const QString& category);

/// Heads of `lot` that were not weighed on its sheet; they become the remnant lot. Each carcass comes off the first
/// line of its category that still has heads, and any excess off the last one, which may then be negative.
HeadCounts leftOver(const HeadCounts& lot, const WeighedByCategory& weighed);

} // namespace lots
