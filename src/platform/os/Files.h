#pragma once

// The one way by which the program opens, reads, copies, appends to or replaces a file, and makes a folder. Every
// failure throws Error, with the path in its text. What it guarantees:
// - A file is written only in the folder that was opened and checked once, by that folder's descriptor; nothing
//   resolves the name a second time. A replaced or copied file is written anew beside its name, exclusively and
//   without following a link, flushed to the disk, and renamed onto the name within that folder, so that a failure
//   leaves the old file whole. A symbolic link standing at the name is replaced as a name, never followed.
// - Appending opens the name without following a link; a missing file is made only where a replace would be.
//   Reading follows a link, and checks what it opened by its identity.
// - A file reserved by its owner in this process (ReservedFiles.h), such as an embedded database's or one of its
//   journals', is refused by whatever name it is given, and so is its name in its folder, before anything opens it.
// - In a folder that others may write (its group's or everybody's write bit), a name that is a symbolic link, or a
//   file or folder that another user owns, is not written: the write fails and nothing is touched. A folder shared on
//   purpose (set-group-ID, not writable by everybody) trusts the files of its own group.
// - Every file made or replaced here is private, whatever the umask: the owner's alone, or also the group's in a
//   set-group-ID folder (see `privatePermissions`). A file that is appended to keeps its mode.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace os {

/// Who may use a file that is made or replaced: the owner (and a shared folder's group) reads and writes it;
/// `OwnerRuns` lets the owner also run it, as a desktop's launcher must be.
enum class FileAccess { OwnerOnly, OwnerRuns };

/// Throws the refusal that the functions here give a reserved file, for a caller that hands the name on to another
/// program or library instead of opening it.
void refuseReservedFile(const QString& path);

/// An ordinary file opened for reading, for a reader that takes a device. The device has no file name: it stands for
/// the file that was checked, whatever is called `path` by now.
std::unique_ptr<QFile> openFile(const QString& path);

QByteArray readFile(const QString& path);

/// Writes a new file and renames it over `path`, so that a failure leaves the old one whole.
void replaceFile(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::OwnerOnly);

/// Copies a file of any size; like replaceFile, it never leaves `destination` half written.
void copyFile(const QString& source, const QString& destination);

/// Text files shared with the sibling programs are Windows-1252. Line ends are read and written as
/// they stand in the text; the *Lines functions use CR LF.
QString readTextFile(const QString& path);
void replaceTextFile(const QString& path, const QString& text, FileAccess access = FileAccess::OwnerOnly);

/// CR LF, a lone CR and a lone LF all end a line.
QStringList readLines(const QString& path);
void replaceLines(const QString& path, const QStringList& lines, FileAccess access = FileAccess::OwnerOnly);

/// Adds a line to a log, which is created when it is missing.
void appendLine(const QString& path, const QString& line);

/// Whether the functions here would write `path` as it stands now: not for a reserved file, nor, in a folder that
/// others may write, for a name that is a symbolic link or another user's file.
bool mayBeWritten(const QString& path);

/// `text` as a single file name that cannot leave its folder: "/", "\", ":" and control characters
/// become "_", and so do the dots of "." and "..". Ordinary names stay as they are.
QString safeFileName(const QString& text);

} // namespace os
