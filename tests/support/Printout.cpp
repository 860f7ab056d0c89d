#include "support/Printout.h"

#include "platform/os/Files.h"
#include "platform/reports/Document.h"
#include "platform/reports/Printing.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

QString outputOf(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120'000))
        throw std::runtime_error("cannot run " + tool.toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

Printout::Printout(const reports::Document& document)
    : m_folder(std::make_shared<QTemporaryDir>()), m_name(document.name) {
    reports::writePdf(document, pdf());
    m_pages = outputOf("pdftotext", {"-layout", "-enc", "UTF-8", pdf(), "-"}).split('\f');
    m_pages.removeLast();
    if (const QString keep = qEnvironmentVariable("FAENA_KEEP_PRINTOUTS"); !keep.isEmpty())
        os::copyFile(pdf(), keep + '/' + m_name + ".pdf");
}

QStringList Printout::lines(int page) const {
    QStringList printed;
    for (const QString& line : (page == 0 ? m_pages.join('\n') : m_pages.value(page - 1)).split('\n')) {
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    }
    return printed;
}

QImage Printout::image(int page) const {
    return QImage(render(page));
}

QStringList Printout::barCodes(int page) const {
    return outputOf("zbarimg", {"--quiet", "--raw", "--nodbus", render(page)}).split('\n', Qt::SkipEmptyParts);
}

QString Printout::pdf() const {
    return m_folder->filePath("printout.pdf");
}

QString Printout::render(int page) const {
    const QString number = QString::number(page);
    const QString stem = m_folder->filePath("page" + number);
    outputOf("pdftoppm", {"-png", "-gray", "-r", "203", "-f", number, "-l", number, "-singlefile", pdf(), stem});
    return stem + ".png";
}
