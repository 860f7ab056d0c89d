#pragma once

// Files that one owner in this process keeps open and that nothing else in it may open, read, copy or replace, known
// by what they are (device and inode) rather than by their names, so that a hard link, a second path to the same
// folder or a symbolic link is the same file. Closing any descriptor of a file drops every POSIX lock that the
// process holds on it, whoever took them, and renaming another file over one of its names takes it away from every
// other program that opens it by that name. The file layer (Files.h) refuses them by itself; nothing above it checks.

#include <QString>
#include <QStringList>

#include <optional>

namespace os {

/// What a file is, whatever it is called: its device and its inode.
struct FileIdentity {
    quint64 device;
    quint64 inode;
    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file that `path` leads to, links followed; nothing when there is none.
std::optional<FileIdentity> identityOf(const QString& path);

/// Reserves an existing file for as long as it lives, with its companions: the files named like it followed by one of
/// `companionEndings`, each whenever it exists, also one that appears later.
class ReservedFile {
public:
    ReservedFile(const QString& path, const QStringList& companionEndings);
    ~ReservedFile();
    ReservedFile(const ReservedFile&) = delete;
    ReservedFile& operator=(const ReservedFile&) = delete;

private:
    quint64 m_key;
};

/// Whether `path`, by whatever name, is a reserved file or a companion of one. Asked of the file system with `stat`,
/// without opening anything.
bool isReservedFile(const QString& path);
bool isReservedFile(const FileIdentity& file);

/// Whether `name` in the folder that is `folder` is the place of a reserved file or of a companion, whether or not
/// the companion exists now.
bool isReservedPlace(const FileIdentity& folder, const QString& name);

} // namespace os
