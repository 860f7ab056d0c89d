#include "platform/reports/Printing.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/HeldInput.h"
#include "platform/os/SharedLibrary.h"
#include "platform/reports/Document.h"
#include "platform/reports/PrinterJob.h"
#include "platform/reports/ReportError.h"
#include "platform/text/Error.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace reports {
namespace {

constexpr double kA4ShortSide = 210;

QString newPdfPath(const Document& document) {
    const QDir folder(os::programFile("impresos"));
    // What is printed holds the plant's rows, as its database does. A failure shows when the file is written.
    os::makePrivateFolder(folder.path());
    const QString stem = document.name + QDateTime::currentDateTime().toString("-yyyyMMdd-hhmmss");
    QString name = stem + ".pdf";
    for (int n = 2; folder.exists(name); ++n)
        name = stem + '-' + QString::number(n) + ".pdf";
    return folder.filePath(name);
}

/// The pages that the operator asked for in the print dialog.
Document chosenPages(Document document, const QPageRanges& ranges) {
    if (!ranges.isEmpty()) {
        int number = 0;
        std::vector<Drawing> all = std::exchange(document.pages, {});
        for (Drawing& page : all) {
            if (ranges.contains(++number))
                document.pages.push_back(std::move(page));
        }
    }
    return document;
}

void setUpPage(QPagedPaintDevice& device, const Document& document) {
    // A wide sheet is upright paper turned round; a wide label really is that shape on its roll.
    const QSizeF size = document.pageSize;
    const bool turned = size.width() > size.height() && size.height() >= kA4ShortSide;
    const QPageSize paper(turned ? size.transposed() : size, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    device.setPageSize(paper);
    device.setPageOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins({}, QPageLayout::Millimeter);
}

/// In collated copies; false when the device failed.
bool paintPages(QPagedPaintDevice& device, const Document& document, int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        for (const Drawing& page : document.pages) {
            if (!std::exchange(first, false) && !device.newPage())
                return false;
            page.paint(painter, device.logicalDpiX() / kMmPerInch, device.logicalDpiY() / kMmPerInch);
        }
    }
    return painter.end();
}

} // namespace

std::optional<QString> print(const Document& document, int copies, QWidget* askOver) {
    static const auto onPrinter =
        os::SharedLibrary(os::programModule(kPrinterModule)).function<PrintOnPrinter>(kPrintOnPrinter);
    PrinterOutcome outcome;
    const os::HeldInput held;
    onPrinter({.title = document.title,
               .copies = copies,
               .askOver = askOver,
               .setUpPage = [&](QPagedPaintDevice& device) { setUpPage(device, document); },
               .paint = [&](QPagedPaintDevice& device, const QPageRanges& ranges,
                            int times) { return paintPages(device, chosenPages(document, ranges), times); }},
              outcome);
    switch (outcome.kind) {
    case PrinterOutcome::Kind::NoPrinter: {
        const QString path = newPdfPath(document);
        writePdf(document, path, copies);
        return path;
    }
    case PrinterOutcome::Kind::Failed:
        throw Error(kPrintFailed, "No se pudo imprimir en " + outcome.printerName + ": " + outcome.reason);
    case PrinterOutcome::Kind::Printed:
    case PrinterOutcome::Kind::Cancelled:
        break;
    }
    return std::nullopt;
}

void writePdf(const Document& document, const QString& path, int copies) {
    const os::HeldInput held;
    // QPdfWriter does not tell when its disk is full, so it only gets memory.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(document.title);
    pdf.setCreator(os::programName());
    setUpPage(pdf, document);
    if (!paintPages(pdf, document, copies))
        throw Error(kPrintFailed, "No se pudo generar el archivo " + path);
    os::replaceFile(path, buffer.data(), os::FileAccess::OwnerOnly);
}

} // namespace reports
