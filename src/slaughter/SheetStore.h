#pragma once

// Slaughter sheets and the lots that wait for one. Failures throw.

#include "app/HeadCounts.h"
#include "lookup/Lookup.h"

#include <QDate>

#include <optional>

namespace sheets {

struct Sheet {
    qint64 number = 0;
    QDate day = {};
    QString user = {};
};

struct WaitingLot {
    /// The only key: numbers repeat from year to year, and in a remnant.
    qint64 id = 0;
    qint64 number = 0;
    QString dte = {};
    QDate dteDay = {};
    QString buyer = {};
    QString pen = {};
    HeadCounts heads = {};
    /// For a remnant, the sheet that left it over; otherwise 0.
    qint64 sourceSheet = 0;
};

/// A write that the lots' present state does not allow. Nothing of it has been stored.
struct Refusal {
    QString reason;
};

std::optional<Sheet> find(qint64 number);
LookupRequest lookup();
/// The SELECT that lists a sheet's lots, in their order.
QString lotsStatement(qint64 number);
/// Oldest first.
std::vector<WaitingLot> waitingLots();

/// Opens the next sheet with these lots, in this order, and gives its number. Throws `Refusal` too.
qint64 create(QDate day, const std::vector<WaitingLot>& lots);
/// Puts these lots after those that the sheet has, noting when. Throws `Refusal` too.
void extend(qint64 number, const std::vector<WaitingLot>& lots);

} // namespace sheets
