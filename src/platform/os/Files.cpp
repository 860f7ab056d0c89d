#include "platform/os/Files.h"

#include "platform/os/Folders.h"
#include "platform/os/ReservedFiles.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr qint64 kCopyBlockSize = 1 << 20;

/// A file opened here keeps no name of its own (openChecked), so the name comes with it.
[[noreturn]] void failToRead(const QString& path, const QFile& file) {
    throw Error(errors::kFileAccess, "No se pudo leer el archivo " + path + ": " + file.errorString());
}

[[noreturn]] void failToWrite(const QString& path, const QFileDevice& file) {
    throw Error(errors::kFileAccess, "No se pudo grabar el archivo " + path + ": " + file.errorString());
}

[[noreturn]] void refuseReserved(const QString& path) {
    throw Error(errors::kFileAccess, "No se puede usar el archivo " + path + ": es de la base de datos abierta.");
}

/// Built-in resources are no files of the file system.
bool isResource(const QString& path) {
    return path.startsWith(u':');
}

QFileDevice::Permissions ownerOnly(const QString& path) {
    return privatePermissions(QFileInfo(path).absolutePath());
}

/// Opens `file` by its name for reading, or for appending, on the file that the name leads to now, unless that is
/// reserved or no ordinary file (a pipe would keep the read waiting for ever). The name is first taken by a
/// descriptor that only locates the file, whose closing drops no lock, and the file is checked by what it is; the
/// descriptor that reads or writes is then opened on that very file, so that nothing can be put in its place between
/// the check and the opening.
void openChecked(QFile& file, QIODevice::OpenMode mode, FileAccess access = FileAccess::Ordinary) {
    const QString path = file.fileName();
    const bool appending = mode.testFlag(QIODevice::Append);
    const auto fail = [&](const QString& why) {
        throw Error(errors::kFileAccess,
                    (appending ? "No se pudo grabar el archivo " : "No se pudo leer el archivo ") + path + ": " + why);
    };
    if (isResource(path)) {
        if (!file.open(mode) && !file.exists())
            throw Error(errors::kFileNotFound, "No se encontró el archivo " + path);
        if (!file.isOpen())
            fail(file.errorString());
        return;
    }
    int located = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    // A log that is missing is made anew, and a new file is nobody's; another program may make it meanwhile.
    if (located < 0 && errno == ENOENT && appending) {
        if (access == FileAccess::Ordinary
                ? file.open(mode | QIODevice::NewOnly)
                : file.open(mode | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            // Made for the owner alone, and only then opened to a shared folder's group, past what the umask allows.
            if (access == FileAccess::OwnerOnly)
                file.setPermissions(ownerOnly(path));
            return;
        }
        located = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    }
    if (located < 0) {
        if (errno == ENOENT)
            throw Error(errors::kFileNotFound, "No se encontró el archivo " + path);
        fail(qt_error_string(errno));
    }
    const auto closeLocated = qScopeGuard([&] { ::close(located); });
    struct stat status {};
    if (fstat(located, &status) != 0)
        fail(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        fail("no es un archivo común");
    if (isReservedFile(FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)}))
        refuseReserved(path);
    const QByteArray itself = "/proc/self/fd/" + QByteArray::number(located);
    const int opened = ::open(itself.constData(), (appending ? O_WRONLY | O_APPEND : O_RDONLY) | O_CLOEXEC | O_NOCTTY);
    if (opened < 0)
        fail(qt_error_string(errno));
    if (!file.open(opened, mode, QFileDevice::AutoCloseHandle)) {
        ::close(opened);
        fail(file.errorString());
    }
}

/// Refuses a name whose file, or whose place in its folder, is reserved; asked before writing and again before the
/// rename, since a journal appears while its database is open.
void checkReplaceable(const QString& path) {
    if (!isResource(path) && wouldReplaceReservedFile(path))
        refuseReserved(path);
}

void openToWrite(QSaveFile& file) {
    checkReplaceable(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        failToWrite(file.fileName(), file);
}

void write(QFileDevice& file, const QByteArray& bytes, const QString& path) {
    if (file.write(bytes) != bytes.size() || !file.flush())
        failToWrite(path, file);
}

void commit(QSaveFile& file) {
    if (wouldReplaceReservedFile(file.fileName())) {
        file.cancelWriting();
        refuseReserved(file.fileName());
    }
    if (!file.commit())
        failToWrite(file.fileName(), file);
}

} // namespace

void refuseReservedFile(const QString& path) {
    if (isReservedFile(path))
        refuseReserved(path);
}

std::unique_ptr<QFile> openFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    openChecked(*file, QIODevice::ReadOnly);
    return file;
}

QByteArray readFile(const QString& path) {
    const auto file = openFile(path);
    QByteArray bytes = file->readAll();
    if (file->error() != QFile::NoError)
        failToRead(path, *file);
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes, FileAccess access) {
    QSaveFile file(path);
    openToWrite(file);
    // Some file systems keep no permissions; the file is still wanted there.
    if (access == FileAccess::OwnerOnly)
        file.setPermissions(ownerOnly(path));
    write(file, bytes, path);
    commit(file);
}

void copyFile(const QString& source, const QString& destination) {
    const auto from = openFile(source);
    QSaveFile to(destination);
    openToWrite(to);
    while (!from->atEnd()) {
        const QByteArray block = from->read(kCopyBlockSize);
        if (from->error() != QFile::NoError)
            failToRead(source, *from);
        write(to, block, destination);
    }
    commit(to);
}

QString readTextFile(const QString& path) {
    return cp1252::decode(readFile(path));
}

void replaceTextFile(const QString& path, const QString& text, FileAccess access) {
    replaceFile(path, cp1252::encode(text), access);
}

QStringList readLines(const QString& path) {
    QStringList lines = readTextFile(path).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void replaceLines(const QString& path, const QStringList& lines, FileAccess access) {
    replaceTextFile(path, lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n", access);
}

void appendLine(const QString& path, const QString& line, FileAccess access) {
    QFile file(path);
    openChecked(file, QIODevice::WriteOnly | QIODevice::Append, access);
    write(file, cp1252::encode(line + "\r\n"), path);
}

QString safeFileName(const QString& text) {
    QString name = text;
    if (name == "." || name == "..")
        return name.fill('_');
    for (QChar& c : name) {
        if (c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control)
            c = '_';
    }
    return name;
}

} // namespace os
