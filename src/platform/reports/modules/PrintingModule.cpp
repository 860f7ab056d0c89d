// Printing on a printer, in a module of its own: Qt's printing library is opened the first time that the program
// prints rather than at every start.

#include "platform/reports/PrinterJob.h"
#include "platform/reports/modules/PrintQueue.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <optional>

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
    if (job.askOver) {
        QPrintDialog dialog(&printer, job.askOver);
        dialog.setObjectName("QPrintDialog");
        if (dialog.exec() != QDialog::Accepted) {
            outcome.kind = Kind::Cancelled;
            return;
        }
        outcome.printerName = printer.printerName();
        // The dialog sets the paper that the printer's driver names first, which for a label is not the label.
        job.setUpPage(printer);
    }
    const bool onPrinter = printer.outputFormat() == QPrinter::NativeFormat;
    const QByteArray name = printer.printerName().toLocal8Bit();
    if (const std::optional<QString> reason = onPrinter ? queue::refusal(name) : std::nullopt) {
        outcome = {Kind::Failed, outcome.printerName, *reason};
        return;
    }
    const int before = onPrinter ? queue::newestJob(name) : 0;
    const bool painted =
        job.paint(printer, printer.pageRanges(), printer.supportsMultipleCopies() ? 1 : printer.copyCount());
    if (!painted || printer.printerState() == QPrinter::Error)
        outcome = {Kind::Failed, outcome.printerName, "no se pudieron generar las páginas"};
    else if (const std::optional<QString> reason = onPrinter ? queue::jobRefusal(name, before) : std::nullopt)
        outcome = {Kind::Failed, outcome.printerName, *reason};
    else
        outcome.kind = Kind::Printed;
}
