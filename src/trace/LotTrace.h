#pragma once

// The queries that follow lots to the delivery notes of their halves.

#include "platform/data/Recordset.h"
#include "widgets/Periods.h"

namespace trace {

/// A blank or missing member narrows nothing.
struct LotFilter {
    /// Of the DT-e.
    DateRange period = {};
    std::optional<Currency> lot = {};
    /// The buyer's.
    QString onca = {};
    /// The customer's.
    QString account = {};
};

struct LotOfYear {
    QString year;
    qint64 number = 0;
};

/// Each lot once: a remnant repeats its source's number and year, and their halves cannot be told apart.
std::vector<LotOfYear> lotsOf(const LotFilter& filter);

/// The rows of VT_TROPA_STOCK_COMPLETO for the lot's halves that a delivery note or a production order has taken.
Recordset dispatchedHalves(const LotOfYear& lot, const LotFilter& filter);

} // namespace trace
