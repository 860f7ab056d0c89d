#include "lookup/ColumnWidths.h"

#include "platform/forms/Step.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QFileInfo>

namespace {

constexpr int kSignificantDigits = 7;
/// Wider than any screen: only a damaged file holds more.
constexpr double kMaxTwips = 60'000;

QString widthsFilePath() {
    return os::programFile("CONSULTASLEN.TLP");
}

QStringList storedLines() {
    const QString path = widthsFilePath();
    return QFileInfo::exists(path) ? os::readLines(path) : QStringList();
}

QString tableOfLine(const QString& line) {
    return line.section(u',', 0, 0).remove(u'"');
}

/// The widths may hold decimal commas, and only one that is followed by its "|" counts.
QStringList widthsOfLine(const QString& line) {
    QStringList widths = line.section(u',', 1).remove(u'"').split(u'|');
    widths.removeLast();
    return widths;
}

} // namespace

std::vector<double> LeerAnchosColumnas(const QString& table, std::vector<double> widths) {
    ignoringErrors("LeerAnchosColumnas", [&] {
        for (const QString& line : storedLines()) {
            if (!sameCode(tableOfLine(line), table))
                continue;
            const QStringList stored = widthsOfLine(line);
            for (qsizetype column = 0; column < std::ssize(widths); ++column) {
                if (column == stored.size())
                    return;
                widths[static_cast<size_t>(column)] = std::clamp(Utilidades::ADoble(stored[column]), 0.0, kMaxTwips);
            }
        }
    });
    return widths;
}

QString widthsText(const std::vector<double>& widths) {
    QString text;
    for (const double width : widths)
        text += QString::number(width, 'g', kSignificantDigits).replace(u'.', regional::kDecimalMark) + u'|';
    return text;
}

void GrabarAnchosTabla(const QString& table, const QString& widths) {
    QStringList lines = storedLines();
    lines.removeIf([&](const QString& line) { return sameCode(tableOfLine(line), table); });
    lines << QString(R"("%1","%2")").arg(table, widths);
    os::replaceLines(widthsFilePath(), lines, os::FileAccess::OwnerOnly);
}
