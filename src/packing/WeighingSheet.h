#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The weighing sheet of an order: its quarters, or in secondary packing its boxes, by article and ten to a line.

class ReportPrinter;

namespace packing {

/// Writes the sheet's lines into the work table, in place of this workstation's last sheet. Throws on a failure.
void ArmarRomaneoEmpaque(int order, bool secondary);

/// Builds the sheet and shows it; or else tells why it could not be built.
void showWeighingSheet(ReportPrinter& printer, int order, bool secondary);

} // namespace packing
