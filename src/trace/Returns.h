#pragma once

// Taking dispatched halves back into stock. A half is in the plant again once it carries no delivery note's number.

#include "platform/data/Recordset.h"

namespace trace {

struct DeliveredHalf {
    qint64 id = 0;
    QString category = {};
    Currency kilos = {};
};

enum class HalfOrder { AsStored, BySequence };

/// The rows of X_KQ_TROPA_STOCK that carry exactly this number.
Recordset halvesOfNote(const QString& note, HalfOrder order);

/// The ids of those of `halves` whose category the note delivered; nothing when a category would get more kilos back
/// than went out.
std::optional<std::vector<qint64>> returnableHalves(const QString& note, const std::vector<DeliveredHalf>& halves);

/// Returns all of the halves and logs it under the note, or throws and returns none.
void returnHalves(const QString& note, const std::vector<qint64>& ids);

/// Returns one half, without a log row. Throws when it fails.
void returnHalf(qint64 id);

} // namespace trace
