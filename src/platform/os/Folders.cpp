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

} // namespace

QFileDevice::Permissions privatePermissions(const QString& folder) {
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return isSharedFolder(folder) ? owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup : owner;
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
