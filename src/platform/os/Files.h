#pragma once

// The one way by which the program opens, reads, copies or replaces a file. Every failure throws Error, with the path
// in its text. A file reserved by its owner in this process (ReservedFiles.h), such as an embedded database's, is
// refused by whatever name it is given, before anything opens it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace os {

/// `OwnerOnly` makes a file for the user alone, or for the group of a shared folder: see `privatePermissions`.
enum class FileAccess { Ordinary, OwnerOnly };

/// Throws the refusal that the functions here give a reserved file, for a caller that hands the name on to another
/// program or library instead of opening it.
void refuseReservedFile(const QString& path);

/// An ordinary file opened for reading, for a reader that takes a device. The device has no file name: it stands for
/// the file that was checked, whatever is called `path` by now.
std::unique_ptr<QFile> openFile(const QString& path);

QByteArray readFile(const QString& path);

/// Writes a new file and renames it over `path`, so that a failure leaves the old one whole.
void replaceFile(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Ordinary);

/// Copies a file of any size; like replaceFile, it never leaves `destination` half written.
void copyFile(const QString& source, const QString& destination);

/// Text files shared with the sibling programs are Windows-1252. Line ends are read and written as
/// they stand in the text; the *Lines functions use CR LF.
QString readTextFile(const QString& path);
void replaceTextFile(const QString& path, const QString& text, FileAccess access = FileAccess::Ordinary);

/// CR LF, a lone CR and a lone LF all end a line.
QStringList readLines(const QString& path);
void replaceLines(const QString& path, const QStringList& lines, FileAccess access = FileAccess::Ordinary);

/// Adds a line to a log, which is created when it is missing; one that exists keeps its permissions.
void appendLine(const QString& path, const QString& line, FileAccess access = FileAccess::Ordinary);

/// `text` as a single file name that cannot leave its folder: "/", "\", ":" and control characters
/// become "_", and so do the dots of "." and "..". Ordinary names stay as they are.
QString safeFileName(const QString& text);

} // namespace os
