// Printing on a printer, in a module of its own: Qt's printing library is opened the first time that the program
// prints rather than at every start.

#include "platform/reports/PrinterJob.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

QPrinterInfo usualPrinter() {
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    return chosen.isNull() ? QPrinterInfo::availablePrinters().value(0) : chosen;
}

} // namespace

extern "C" Q_DECL_EXPORT void faenaPrint(const reports::PrinterJob& job, reports::PrinterOutcome& outcome) {
    using Kind = reports::PrinterOutcome::Kind;
    const QPrinterInfo installed = usualPrinter();
    if (installed.isNull()) {
        outcome.kind = Kind::NoPrinter;
        return;
    }

    QPrinter printer(installed, QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setFullPage(true);
    printer.setCopyCount(std::max(job.copies, 1));
    job.setUpPage(printer);
    outcome.printerName = printer.printerName();
    if (job.askOver && QPrintDialog(&printer, job.askOver).exec() != QDialog::Accepted) {
        outcome.kind = Kind::Cancelled;
        return;
    }
    const bool painted =
        job.paint(printer, printer.pageRanges(), printer.supportsMultipleCopies() ? 1 : printer.copyCount());
    outcome.printerName = printer.printerName();
    outcome.kind = painted && printer.printerState() != QPrinter::Error ? Kind::Printed : Kind::Failed;
}
