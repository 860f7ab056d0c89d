#include "platform/forms/DialogoArchivo.h"

#include "platform/forms/Messages.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QStyle>
#include <QTreeView>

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

/// Tells a file's icon and type by its name alone. Qt's own provider reads the first bytes of every file it lists
/// whose name does not settle its type, and closing what it opened drops every lock that this process holds on that
/// file: an embedded database in the folder would lose SQLite's locks, and the next program to close it would take
/// itself for the last one and remove the log that holds our latest saves.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType kind) const override {
        switch (kind) {
        case Computer:
            return standard(QStyle::SP_ComputerIcon);
        case Desktop:
            return standard(QStyle::SP_DesktopIcon);
        case Trashcan:
            return standard(QStyle::SP_TrashIcon);
        case Network:
            return standard(QStyle::SP_DriveNetIcon);
        case Drive:
            return standard(QStyle::SP_DriveHDIcon);
        case Folder:
            return standard(QStyle::SP_DirIcon);
        case File:
            break;
        }
        return standard(QStyle::SP_FileIcon);
    }

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType type = byName(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override {
        // Qt's translation has no words of its own for these.
        if (info.isRoot())
            return QStringLiteral("Unidad");
        if (info.isDir())
            return QStringLiteral("Carpeta");
        const QMimeType type = byName(info);
        return type.isDefault() || type.comment().isEmpty() ? QStringLiteral("Archivo") : type.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const {
        return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
    static QIcon standard(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

    QMimeDatabase m_types;
};

/// Qt writes a file's size and date in the desktop's language and format, whatever the program's; these are the
/// program's: day first, and a decimal comma.
class RegionalColumns : public QIdentityProxyModel {
public:
    enum Column { Size = 1, Modified = 3 };

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == Size)
            return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
        // Day first, as the program writes its dates.
        return files->lastModified(file).toString(u"dd/MM/yy hh:mm");
    }
};

/// Qt sizes the columns of its list for English words and its own formats: beside the name, each column takes the
/// width of what it shows, whichever view the operator chooses.
void fitColumnsToContents(QFileDialog& dialog) {
    if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
        for (int column = 1; column < view->header()->count(); ++column)
            view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

/// Wide enough for the list's columns and the filters' longest description.
constexpr QSize kLeastSize(820, 460);

} // namespace

std::optional<QString> DialogoArchivo(const QString& title, const QString& filter) {
    announceDialog("DialogoArchivo");
    if (standIn)
        return standIn(title, filter);
    // Qt's own dialog is in Spanish on any desktop, and its patterns ignore letter case.
    NameOnlyIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), title, {}, nameFilters(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new RegionalColumns);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.resize(dialog.size().expandedTo(kLeastSize));
    fitColumnsToContents(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog.selectedFiles().constFirst();
    return file.isEmpty() ? std::nullopt : std::optional(file);
}

FileDialogSeam::FileDialogSeam(Chooser chooser) : m_outer(std::exchange(standIn, std::move(chooser))) {}

FileDialogSeam::~FileDialogSeam() {
    standIn = std::move(m_outer);
}
