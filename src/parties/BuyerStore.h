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
/// Nothing for a code that is not on file.
std::optional<QString> depotName(const QString& code);
std::optional<QString> businessUnitName(const QString& code);

QString insertStatement(const ListaCampos& columns);
/// Throws when another workstation has deleted the buyer, and fails its batch when another one has changed one of
/// `columns` since `loaded`.
QString updateStatement(const QString& code, const ListaCampos& columns, const LoadedRecord& loaded);
/// Deletes the row that `find` gave. Throws when it gave none, or when that row is gone.
void remove(const Recordset& buyer);

/// The list to pick a code of one of the three tables from.
LookupRequest lookupOf(const QString& table);

} // namespace buyers
