#include "platform/os/Files.h"

#include "platform/os/Folders.h"
#include "platform/os/ReservedFiles.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr qint64 kCopyBlockSize = 1 << 20;
/// New names to try for a file written beside its name, when another file happens to have the one drawn; and times
/// to try again to open a log that another program makes or removes meanwhile.
constexpr int kTries = 16;

/// A descriptor that this scope owns.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

[[noreturn]] void failToRead(const QString& path, const QString& why) {
    throw Error(errors::kFileAccess, "No se pudo leer el archivo " + path + ": " + why);
}

[[noreturn]] void failToWrite(const QString& path, const QString& why) {
    throw Error(errors::kFileAccess, "No se pudo grabar el archivo " + path + ": " + why);
}

[[noreturn]] void failToWrite(const QString& path) {
    failToWrite(path, qt_error_string(errno));
}

[[noreturn]] void refuseReserved(const QString& path) {
    throw Error(errors::kFileAccess, "No se puede usar el archivo " + path + ": es de la base de datos abierta.");
}

/// Built-in resources are no files of the file system.
bool isResource(const QString& path) {
    return path.startsWith(u':');
}

FileIdentity identityOf(const struct stat& status) {
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

std::optional<struct stat> statusAt(int folder, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return status;
}

/// A folder opened once, by a descriptor that only locates it, and what it was when it was opened.
struct Folder {
    Descriptor fd;
    struct stat status {};

    /// Others than its owner may make and remove names in it.
    bool sharedWithOthers() const { return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0; }
    /// Shared on purpose with a group, and with nobody else.
    bool sharedWithGroup() const { return (status.st_mode & S_ISGID) != 0 && (status.st_mode & S_IWOTH) == 0; }
    mode_t fileMode() const { return (status.st_mode & S_ISGID) != 0 ? 0660 : 0600; }

    /// Why `entry`, a name in this folder, is not to be written, or nothing when it may be.
    std::optional<QString> whyNotWritten(const struct stat& entry) const {
        if (!sharedWithOthers())
            return std::nullopt;
        if (S_ISLNK(entry.st_mode))
            return "es un enlace simbólico en una carpeta que otros usuarios pueden escribir.";
        if (entry.st_uid != ::geteuid() && !(sharedWithGroup() && entry.st_gid == status.st_gid))
            return "es de otro usuario, en una carpeta que otros usuarios pueden escribir.";
        return std::nullopt;
    }
};

/// A name to write in a folder: the folder opened and checked, the last name as it stands in it.
struct Target {
    QString path;
    Folder folder;
    QByteArray name;
};

QString cleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

/// Opens the folder `path` once. The folders above it are followed as they are; the folder's own name is looked at in
/// the folder above, as any name written there would be, so that another user's link or folder in a shared folder
/// leads nowhere. Throws kFileNotFound when it is missing.
Folder openFolder(const QString& path, const std::function<void(const QString&)>& fail) {
    const QString clean = cleanAbsolute(path);
    Folder folder;
    const QFileInfo info(clean);
    if (info.fileName().isEmpty()) {
        folder.fd = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    } else {
        const Descriptor above(
            ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!above.valid()) {
            if (errno == ENOENT)
                throw Error(errors::kFileNotFound, "No se encontró la carpeta " + info.absolutePath());
            fail(qt_error_string(errno));
        }
        Folder parent;
        if (::fstat(above.get(), &parent.status) != 0)
            fail(qt_error_string(errno));
        const QByteArray name = QFile::encodeName(info.fileName());
        const auto entry = statusAt(above.get(), name);
        if (!entry) {
            if (errno == ENOENT)
                throw Error(errors::kFileNotFound, "No se encontró la carpeta " + clean);
            fail(qt_error_string(errno));
        }
        // Another user's folder is as good as any other: no name in it is followed.
        if (parent.sharedWithOthers() && S_ISLNK(entry->st_mode))
            fail("la carpeta " + clean + " es un enlace simbólico en una carpeta que otros usuarios pueden escribir.");
        folder.fd = Descriptor(::openat(above.get(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.fd.valid())
        fail(qt_error_string(errno));
    if (::fstat(folder.fd.get(), &folder.status) != 0)
        fail(qt_error_string(errno));
    return folder;
}

Target targetOf(const QString& path) {
    const QString clean = cleanAbsolute(path);
    const QFileInfo info(clean);
    if (info.fileName().isEmpty())
        failToWrite(path, "no es un archivo común");
    try {
        return {path, openFolder(info.absolutePath(), [&](const QString& why) { failToWrite(path, why); }),
                QFile::encodeName(info.fileName())};
    } catch (const Error& missing) {
        if (missing.number() != errors::kFileNotFound)
            throw;
        failToWrite(path, "no se encontró la carpeta " + info.absolutePath());
    }
}

/// Refuses to write the name of `target`, as it stands now, when it is reserved, or when it is a link or another
/// user's file in a shared folder. Gives what stands at the name.
std::optional<struct stat> checkWritable(const Target& target) {
    if (isReservedPlace(identityOf(target.folder.status), QFile::decodeName(target.name)))
        refuseReserved(target.path);
    const auto entry = statusAt(target.folder.fd.get(), target.name);
    if (!entry) {
        if (errno != ENOENT)
            failToWrite(target.path);
        return std::nullopt;
    }
    if (isReservedFile(identityOf(*entry)))
        refuseReserved(target.path);
    if (const auto why = target.folder.whyNotWritten(*entry))
        failToWrite(target.path, *why);
    return entry;
}

void writeAll(int fd, const char* bytes, qint64 size, const QString& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failToWrite(path);
        }
        bytes += written;
        size -= written;
    }
}

/// Writes a new file in the folder of `path` by `write` and renames it onto the name, within that folder.
void replaceWith(const QString& path, FileAccess access, const std::function<void(int)>& write) {
    const Target target = targetOf(path);
    checkWritable(target);
    const int folder = target.folder.fd.get();
    Descriptor file;
    QByteArray temporary;
    for (int tries = 0; !file.valid() && tries < kTries; ++tries) {
        temporary = ".faena-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
        file = Descriptor(::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   S_IRUSR | S_IWUSR));
        if (!file.valid() && errno != EEXIST)
            failToWrite(path);
    }
    if (!file.valid())
        failToWrite(path);
    auto discard = qScopeGuard([&] { ::unlinkat(folder, temporary.constData(), 0); });
    // Opened to a shared folder's group only now, past what the umask allows. Some file systems keep no
    // permissions; the file is still wanted there.
    std::ignore = ::fchmod(file.get(), target.folder.fileMode() | (access == FileAccess::OwnerRuns ? S_IXUSR : 0));
    write(file.get());
    if (::fsync(file.get()) != 0 || ::close(file.release()) != 0)
        failToWrite(path);
    // Asked again just before: a journal appears while its database is open.
    checkWritable(target);
    if (::renameat(folder, temporary.constData(), folder, target.name.constData()) != 0)
        failToWrite(path);
    discard.dismiss();
}

/// Opens `file` by its name for reading, on the file that the name leads to now, unless that is reserved or no
/// ordinary file (a pipe would keep the read waiting for ever). The name is first taken by a descriptor that only
/// locates the file, whose closing drops no lock, and the file is checked by what it is; the descriptor that reads is
/// then opened on that very file, so that nothing can be put in its place between the check and the opening.
void openToRead(QFile& file) {
    const QString path = file.fileName();
    if (isResource(path)) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (!file.exists())
                throw Error(errors::kFileNotFound, "No se encontró el archivo " + path);
            failToRead(path, file.errorString());
        }
        return;
    }
    const Descriptor located(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    if (!located.valid()) {
        if (errno == ENOENT)
            throw Error(errors::kFileNotFound, "No se encontró el archivo " + path);
        failToRead(path, qt_error_string(errno));
    }
    struct stat status {};
    if (::fstat(located.get(), &status) != 0)
        failToRead(path, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        failToRead(path, "no es un archivo común");
    if (isReservedFile(identityOf(status)))
        refuseReserved(path);
    const QByteArray itself = "/proc/self/fd/" + QByteArray::number(located.get());
    Descriptor opened(::open(itself.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!opened.valid())
        failToRead(path, qt_error_string(errno));
    if (!file.open(opened.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        failToRead(path, file.errorString());
    opened.release();
}

/// Opens the name of `target` for appending without following a link, making it when it is missing.
Descriptor openToAppend(const Target& target) {
    const int folder = target.folder.fd.get();
    for (int tries = 0;; ++tries) {
        if (tries == kTries)
            failToWrite(target.path, "otro programa lo crea y lo borra a la vez.");
        if (const auto entry = checkWritable(target); !entry) {
            Descriptor made(::openat(folder, target.name.constData(),
                                     O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                     S_IRUSR | S_IWUSR));
            if (made.valid()) {
                std::ignore = ::fchmod(made.get(), target.folder.fileMode());
                return made;
            }
            // Another program may make it meanwhile.
            if (errno != EEXIST)
                failToWrite(target.path);
            continue;
        }
        const Descriptor located(::openat(folder, target.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!located.valid()) {
            if (errno == ENOENT)
                continue;
            failToWrite(target.path);
        }
        struct stat status {};
        if (::fstat(located.get(), &status) != 0)
            failToWrite(target.path);
        if (S_ISLNK(status.st_mode))
            failToWrite(target.path, "es un enlace simbólico.");
        if (!S_ISREG(status.st_mode))
            failToWrite(target.path, "no es un archivo común");
        if (isReservedFile(identityOf(status)))
            refuseReserved(target.path);
        if (const auto why = target.folder.whyNotWritten(status))
            failToWrite(target.path, *why);
        const QByteArray itself = "/proc/self/fd/" + QByteArray::number(located.get());
        Descriptor opened(::open(itself.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY));
        if (!opened.valid())
            failToWrite(target.path);
        return opened;
    }
}

} // namespace

void refuseReservedFile(const QString& path) {
    if (isReservedFile(path))
        refuseReserved(path);
}

std::unique_ptr<QFile> openFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    openToRead(*file);
    return file;
}

QByteArray readFile(const QString& path) {
    const auto file = openFile(path);
    QByteArray bytes = file->readAll();
    if (file->error() != QFile::NoError)
        failToRead(path, file->errorString());
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes, FileAccess access) {
    replaceWith(path, access, [&](int file) { writeAll(file, bytes.constData(), bytes.size(), path); });
}

void copyFile(const QString& source, const QString& destination) {
    const auto from = openFile(source);
    replaceWith(destination, FileAccess::OwnerOnly, [&](int file) {
        while (!from->atEnd()) {
            const QByteArray block = from->read(kCopyBlockSize);
            if (from->error() != QFile::NoError)
                failToRead(source, from->errorString());
            writeAll(file, block.constData(), block.size(), destination);
        }
    });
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

void appendLine(const QString& path, const QString& line) {
    const Target target = targetOf(path);
    const Descriptor file = openToAppend(target);
    const QByteArray bytes = cp1252::encode(line + "\r\n");
    writeAll(file.get(), bytes.constData(), bytes.size(), path);
}

bool mayBeWritten(const QString& path) {
    try {
        checkWritable(targetOf(path));
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool makePrivateFolder(const QString& path) {
    const QString clean = cleanAbsolute(path);
    const QFileInfo info(clean);
    if (info.fileName().isEmpty())
        return true;
    const auto refuse = [](const QString& why) { throw Error(errors::kFileAccess, why); };
    try {
        openFolder(clean, refuse);
        return true;
    } catch (const Error& error) {
        if (error.number() != errors::kFileNotFound)
            return false;
    }
    if (!makePrivateFolder(info.absolutePath()))
        return false;
    try {
        const Folder above = openFolder(info.absolutePath(), refuse);
        const QByteArray name = QFile::encodeName(info.fileName());
        if (::mkdirat(above.fd.get(), name.constData(), S_IRWXU) != 0) {
            if (errno != EEXIST)
                return false;
            openFolder(clean, refuse); // another program may have made it meanwhile
            return true;
        }
        // A folder made in a shared one is opened to its group as well, past what the umask allows; it keeps the
        // set-group-ID bit that it took from the one above.
        if ((above.status.st_mode & S_ISGID) != 0) {
            const Descriptor made(
                ::openat(above.fd.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            struct stat status {};
            return made.valid() && ::fstat(made.get(), &status) == 0 &&
                   ::fchmod(made.get(), (status.st_mode & 07777) | S_IRWXG) == 0;
        }
        return true;
    } catch (const Error&) {
        return false;
    }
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
