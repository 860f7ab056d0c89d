#pragma once

#include "platform/reports/Document.h"

namespace reports {

struct Band;
struct Scope;

/// The band's rows filled with the values of `scope`. Nothing is ever cut: long text wraps and
/// makes its row taller, and a word that is wider than its cell is set smaller.
Drawing drawBand(const Band& band, const Scope& scope);
/// One below the other.
Drawing drawBands(const std::vector<const Band*>& bands, const Scope& scope);

} // namespace reports
