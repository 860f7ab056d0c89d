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

/// Returns all of the halves listed under `listed` and logs it under `note`, its number as the clerk means it. When one
/// of them no longer carries `listed`, because another station has returned it or delivered it again since, returns
/// none and gives those. Throws and returns none on a failure.
std::vector<qint64> returnHalves(const QString& listed, const QString& note, const std::vector<qint64>& ids);

/// Returns one half, without a log row, while it still carries `listed`; says whether it did. Throws when it fails.
bool returnHalf(qint64 id, const QString& listed);

/// What the clerk is told of the halves that another station has taken off `note` since they were listed.
QString goneFromNote(const QString& note, const std::vector<qint64>& ids);

} // namespace trace
