#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <tuple>

/// While it lives, the system's temporary folder ($TMPDIR) and the error log's ($TEMP and $TMP) are new, empty ones,
/// and Qt keeps its runtime files and its own settings (where the file dialog keeps its folders and its columns'
/// widths) in new folders beside them, so that no test sees what another run left. All of them go when it ends.
class TemporaryFolder {
public:
    TemporaryFolder() : m_root(QDir::tempPath() + "/faena-tests-XXXXXX") {
        const QDir root(m_root.path());
        constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // As in the system's temporary folder, a test may hand a folder of its own to another user (the database
        // server of the ODBC tests runs as one); Qt takes a runtime folder that others may enter for none at all.
        constexpr QFile::Permissions kPassable = kOwner | QFile::ExeGroup | QFile::ExeOther;
        QFile::setPermissions(root.path(), kPassable);
        for (const auto& [variable, name, permissions] :
             {std::tuple{"TMPDIR", "tmp", kPassable}, std::tuple{"XDG_RUNTIME_DIR", "runtime", kOwner},
              std::tuple{"XDG_CONFIG_HOME", "config", kOwner}}) {
            root.mkdir(name);
            QFile::setPermissions(root.filePath(name), permissions);
            qputenv(variable, QFile::encodeName(root.filePath(name)));
        }
        // The error log goes to $TEMP, else $TMP: into a folder of the run's own too, where what a test's errors log
        // is no file left behind.
        root.mkdir("temp");
        QFile::setPermissions(root.filePath("temp"), kOwner);
        for (const char* variable : {"TEMP", "TMP"})
            qputenv(variable, QFile::encodeName(root.filePath("temp")));
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// What is still in the temporary folder, each path from within it; folders only when empty.
    QStringList leftBehind() const {
        const QDir folder(QDir(m_root.path()).filePath("tmp"));
        QStringList left;
        QDirIterator entries(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            if (!entry.isDir() ||
                QDir(entry.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                left << folder.relativeFilePath(entry.filePath());
        }
        left.sort();
        return left;
    }

private:
    QTemporaryDir m_root;
};
