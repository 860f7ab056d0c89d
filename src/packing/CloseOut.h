#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The end of a lot's carcass weighing. The station offers it, but none of its commands runs it.

#include <QString>

namespace packing {

/// Once carcass number `heads` has both halves weighed, stamps the lot, puts its halves into stock and books those of
/// `sheet` with one entry voucher: all of that or nothing. Does nothing for a lot that was closed before.
void FinalizaRomaneo(int lot, int sheet, int heads);

/// The heads for slaughter of a lot on a sheet: of one category, or of all for a blank one.
int cantidadCabezas(int codigoTropa, int idPlanilla, const QString& cat);

} // namespace packing
