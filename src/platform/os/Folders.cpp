#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace os {
namespace {

std::optional<QString> findEntry(const QDir& folder, const QString& name) {
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return std::nullopt;
}

bool isSharedFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 && (status.st_mode & S_ISGID) != 0;
#else
    return false;
#endif
}

/// Opens a folder made in a shared one to its group as well. The umask may have taken the group's writing away, and
/// the folder keeps the set-group-ID bit that it took from the one above.
bool openToGroup(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && ::chmod(name.constData(), (status.st_mode & 07777) | S_IRWXG) == 0;
#else
    return true;
#endif
}

} // namespace

QFileDevice::Permissions privatePermissions(const QString& folder) {
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return isSharedFolder(folder) ? owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup : owner;
}

bool makePrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    const QString above = folder.absolutePath();
    if (!makePrivateFolder(above))
        return false;
    if (!QDir().mkdir(folder.absoluteFilePath(),
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QFileInfo(path).isDir(); // another program may have made it meanwhile
    return !isSharedFolder(above) || openToGroup(folder.absoluteFilePath());
}

QString programFolder() {
    const QString chosen = qEnvironmentVariable("FAENA_HOME");
    // Not the application's own data location: the tools must find the same folder.
    const QDir folder(
        chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/faena" : chosen);
    makePrivateFolder(folder.absolutePath()); // a failure shows when a file is written
    return folder.absolutePath();
}

QString programFile(const QString& name) {
    const QString folder = programFolder();
    return findFile(folder, name).value_or(folder + '/' + name);
}

std::optional<QString> findFile(const QString& folder, const QString& relativePath) {
    const QStringList names = QString(relativePath).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return std::nullopt;
    std::optional<QString> found = folder;
    for (const QString& name : names) {
        found = findEntry(QDir(*found), name);
        if (!found)
            break;
    }
    return found;
}

std::optional<QString> findShippedFile(const QString& name, const QString& builtInFolder) {
    if (auto own = findFile(programFolder(), name))
        return own;
    return findFile(":/" + builtInFolder, name);
}

QString programName() {
    return QFileInfo(programPath()).completeBaseName();
}

QString programPath() {
    return QCoreApplication::applicationFilePath();
}

QString commandLine() {
    return QCoreApplication::arguments().mid(1).join(' ');
}

} // namespace os
