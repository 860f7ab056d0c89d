#pragma once

// The buyers' table and the two code tables that it refers to: all of the buyers screen's SQL. Failures throw.

#include "lookup/Lookup.h"
#include "platform/data/Recordset.h"

#include <optional>

class ListaCampos;
class LoadedRecord;

namespace buyers {

inline constexpr const char* kTable = "X_KS_COMPRADORES";
inline constexpr const char* kDepots = "X_KS_DEPOSITO";
inline constexpr const char* kBusinessUnits = "X_KS_UNIDADNEGOCIO";

/// The buyer's row, whatever pads the stored code; at `Eof` when there is none.
Recordset find(const QString& code);
/// A row of a code table that a buyer names: its code as the row holds it, and its description.
struct Entry {
    Value code;
    QString name;
};
/// Nothing for a code that is not on file.
std::optional<Entry> depot(const QString& code);
std::optional<Entry> businessUnit(const QString& code);

QString insertStatement(const ListaCampos& columns);
/// What the update of a buyer writes of `typed`: all but the code, which is the key.
ListaCampos updatedColumns(ListaCampos typed);
/// Throws when another workstation has deleted the buyer, and fails its batch when another one has changed it since
/// `loaded`. `columns` come from `updatedColumns`.
QString updateStatement(const QString& code, const ListaCampos& columns, const LoadedRecord& loaded);
/// Deletes the row that was `loaded`, failing its batch when it is gone or has changed since. Throws when none was.
QString deletion(const LoadedRecord& loaded);

/// The list to pick a code of one of the three tables from.
LookupRequest lookupOf(const QString& table);

} // namespace buyers
