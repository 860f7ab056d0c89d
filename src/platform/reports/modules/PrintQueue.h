#pragma once

// What the print system says of a printer and of the jobs sent to it. Qt hands a job over without looking at the
// answer, so a printer that refuses it would otherwise look like one that printed it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace queue {

/// Nothing when `printer` exists and takes jobs (a paused one keeps them until it is resumed); otherwise why not.
std::optional<QString> refusal(const QByteArray& printer);

/// The newest of this user's jobs on `printer`, 0 for none, to tell the next one from those before it; -1 when the
/// print system would not list them.
int newestJob(const QByteArray& printer);

/// After a job was handed over: nothing when `printer` holds a job of this user newer than `before` that was neither
/// cancelled nor aborted; otherwise why it did not take it. With `before` unknown (-1), only the answer to the job's
/// own submission tells. Call it before anything else asks the print system, so that that answer is still there.
std::optional<QString> jobRefusal(const QByteArray& printer, int before);

} // namespace queue
