#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The labels of boxes and pieces. What cannot be printed is told by the printer itself.

#include "packing/Cuts.h"

#include <QDate>

class ReportPrinter;

namespace packing {

/// An ovine box has a template for each product, so it needs `ovineProduct`.
void printBoxLabel(ReportPrinter& printer, int id, const std::optional<QString>& ovineProduct);

/// One printing of an order's primary labels.
struct LabelRun {
    int order = 0;
    int lot = 0;
    bool ovine = false;
    CutText cut;
    int pieces = 0;
    QDate made;
    bool frozen = false;
    bool vacuum = false;
};

/// Notes on the order's quarters how they were packed, and that these labels were printed. Throws on a failure.
void markQuarters(const LabelRun& run);
/// How many labels the cut gives, as the setting "CopiasEmpaquePrimario" keeps it.
int copiesOf(const LabelRun& run);
void printPrimaryLabels(ReportPrinter& printer, const LabelRun& run);

} // namespace packing
