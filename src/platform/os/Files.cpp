#include "platform/os/Files.h"

#include "platform/os/Folders.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace os {
namespace {

constexpr qint64 kCopyBlockSize = 1 << 20;

[[noreturn]] void failToRead(const QFile& file) {
    if (!file.exists())
        throw Error(errors::kFileNotFound, "No se encontró el archivo " + file.fileName());
    throw Error(errors::kFileAccess, "No se pudo leer el archivo " + file.fileName() + ": " + file.errorString());
}

[[noreturn]] void failToWrite(const QFileDevice& file) {
    throw Error(errors::kFileAccess, "No se pudo grabar el archivo " + file.fileName() + ": " + file.errorString());
}

void openToRead(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        failToRead(file);
}

void openToWrite(QFileDevice& file, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    if (!file.open(mode))
        failToWrite(file);
}

void write(QFileDevice& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size() || !file.flush())
        failToWrite(file);
}

QFileDevice::Permissions ownerOnly(const QString& path) {
    return privatePermissions(QFileInfo(path).absolutePath());
}

void commit(QSaveFile& file) {
    if (!file.commit())
        failToWrite(file);
}

} // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    openToRead(file);
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        failToRead(file);
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes, FileAccess access) {
    QSaveFile file(path);
    openToWrite(file);
    // Some file systems keep no permissions; the file is still wanted there.
    if (access == FileAccess::OwnerOnly)
        file.setPermissions(ownerOnly(path));
    write(file, bytes);
    commit(file);
}

void copyFile(const QString& source, const QString& destination) {
    QFile from(source);
    openToRead(from);
    QSaveFile to(destination);
    openToWrite(to);
    while (!from.atEnd()) {
        const QByteArray block = from.read(kCopyBlockSize);
        if (from.error() != QFile::NoError)
            failToRead(from);
        write(to, block);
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
    if (access == FileAccess::Ordinary || file.exists()) {
        openToWrite(file, QIODevice::Append);
    } else {
        // Made for the owner alone, and only then opened to a shared folder's group, past what the umask allows.
        if (!file.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            failToWrite(file);
        file.setPermissions(ownerOnly(path));
    }
    write(file, cp1252::encode(line + "\r\n"));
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
