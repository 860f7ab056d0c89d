#include "platform/forms/DialogoArchivo.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace {

FileDialogSeam::Chooser standIn;

/// "Images|*.bmp;*.jpg" is "Images (*.bmp *.jpg)" to Qt.
QString nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].section(u'(', 0, 0).trimmed();
        filters << QString("%1 (%2)").arg(description, parts[i + 1].split(u';').join(u' '));
    }
    return filters.join(";;");
}

} // namespace

std::optional<QString> DialogoArchivo(const QString& title, const QString& filter) {
    if (standIn)
        return standIn(title, filter);
    // Qt's own dialog is in Spanish on any desktop, and its patterns ignore letter case.
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, {}, nameFilters(filter),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    return file.isEmpty() ? std::nullopt : std::optional(file);
}

FileDialogSeam::FileDialogSeam(Chooser chooser) : m_outer(std::exchange(standIn, std::move(chooser))) {}

FileDialogSeam::~FileDialogSeam() {
    standIn = std::move(m_outer);
}
