#pragma once

// The lot screen's SQL on the lots, their sheets and their weighings. No statement here reads the whole lot table.
// A failure throws, unless the function gives an outcome or says otherwise.

#include "app/Batch.h"
#include "db/DB_Dll.h"
#include "lookup/Lookup.h"
#include "lots/Lot.h"
#include "lots/Remnant.h"

class ListaCampos;
class LoadedRecord;

namespace lots {

/// Both are at `Eof` when there is no such lot, and then still give the columns' types.
Recordset findById(qint64 id);
/// The source lot, when remnants share the DT-e with it.
Recordset findByDte(const QString& dte, int year);
/// The same among the lots of one number.
Recordset findByNumber(int number, const QString& dte, int year);

QString insertStatement(const ListaCampos& columns);
QString updateStatement(qint64 id, const ListaCampos& columns);
/// The same, failing its batch when another station has changed one of `columns` since `loaded`.
QString updateStatement(qint64 id, const ListaCampos& columns, const LoadedRecord& loaded);
/// Writes one of the lot's amounts by itself, as a save of the lot `loaded` is, and then counts it among what was
/// loaded. A failure, which the operator has been told of unless `quietly`, leaves it unwritten.
BatchOutcome storeAmount(qint64 id, const QString& column, Currency amount, LoadedRecord& loaded, bool quietly = false);
/// Gives the lots that other programs left without a year that of their DT-e. A failure goes unnoticed.
void fillMissingYears();
/// Deletes the lot as it was `loaded`, while it is on no sheet; the heads of a remnant lot then wait at its source
/// again. False when it was not deleted, which the operator has been told.
bool remove(const Lot& lot, const LoadedRecord& loaded);

/// Whether any lot has heads that wait to be entered as a remnant lot.
bool anyRemnantWaits();
/// The list of those lots; it gives an `ID`.
LookupRequest waitingRemnants();
/// The source's remnant has become a lot: a statement of the remnant's save, which fails it when the remnant no
/// longer waits.
QString remnantTaken(qint64 sourceId);
/// The source's remnant will never be a lot, and its weighing is open again; false, once told, when the remnant no
/// longer waits.
bool discardRemnant(qint64 sourceId);

struct SheetHeader {
    QString date;
    QString user;
};
/// These two report a failure before they throw.
std::optional<SheetHeader> sheetHeader(qint64 sheet);
/// Nothing when no carcass of the lot has been weighed on its sheet.
std::optional<Currency> slaughteredKilos(const Lot& lot);
WeighedByCategory weighedCarcasses(const Lot& lot);

} // namespace lots
