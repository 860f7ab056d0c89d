#pragma once

// Between printing and the module that speaks to the printers, which the program opens the first time that it prints.
// The module holds nothing of the program's own: the pages are painted by the caller's functions.

#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QString>

#include <functional>

class QWidget;

namespace reports {

struct PrinterJob {
    QString title;
    int copies = 1;
    /// The window over which the operator chooses the printer; none for the default printer.
    QWidget* askOver = nullptr;
    std::function<void(QPagedPaintDevice&)> setUpPage;
    /// Paints the pages in `ranges` (all of them when it is empty), in collated copies; false when the device failed.
    std::function<bool(QPagedPaintDevice&, const QPageRanges& ranges, int copies)> paint;
};

struct PrinterOutcome {
    enum class Kind { NoPrinter, Printed, Cancelled, Failed };
    Kind kind = Kind::NoPrinter;
    QString printerName = {};
    /// Why a print failed, in the operator's words.
    QString reason = {};
};

/// The module's one function, `faenaPrint`.
using PrintOnPrinter = void (*)(const PrinterJob&, PrinterOutcome&);
inline constexpr auto kPrinterModule = "faena_printing";
inline constexpr auto kPrintOnPrinter = "faenaPrint";

} // namespace reports
