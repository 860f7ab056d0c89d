#pragma once

// Where the program and its files are.

#include <QFileDevice>
#include <QString>

#include <optional>

namespace os {

/// The folder of settings, templates, logs and embedded databases, without a final "/":
/// $FAENA_HOME, else a data folder of the user, which is created when it is missing.
QString programFolder();

/// Who may read and write a file that the program makes for its user (its databases, logs, settings, registered
/// connections) in `folder`: the owner alone; in a folder whose set-group-ID bit is set, also the folder's group,
/// since that bit is how a site shares a folder between accounts on purpose. Others never.
QFileDevice::Permissions privatePermissions(const QString& folder);

/// Makes the folder `path` and any missing folder above it, each open to whom `privatePermissions` of the folder
/// above names. False when it cannot. Made through the file layer (Files.h), each in the folder above as it was opened
/// once; a link standing at a folder's name in a folder that others may write is refused.
bool makePrivateFolder(const QString& path);

/// The path of `name` in the program folder, whether or not the file exists. An existing file whose
/// name differs only in case is that file.
QString programFile(const QString& name);

/// The existing file or folder `relativePath` under `folder`, found without regard to case, since
/// names come from settings shared with Windows programs. "\" also separates.
std::optional<QString> findFile(const QString& folder, const QString& relativePath);

/// A file that comes with the program: the site's own copy in the program folder, else the built-in
/// resource ":/<builtInFolder>/<name>". Case is ignored.
std::optional<QString> findShippedFile(const QString& name, const QString& builtInFolder = {});

/// The executable's name, without folder or extension.
QString programName();

/// The executable's full path.
QString programPath();

/// The process's arguments, without the program's own name, joined with blanks.
QString commandLine();

} // namespace os
