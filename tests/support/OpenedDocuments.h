#pragma once

#include "platform/os/UtilSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

/// While it lives, what the program hands to the desktop's opener is recorded and not opened. A document that the
/// program made in the temporary folder for the desktop to show, such as an exported workbook, is then the desktop's
/// to keep: it goes when this ends.
class OpenedDocuments {
public:
    OpenedDocuments()
        : m_previous(UtilSistema::setOpener([this](const QUrl& url) {
              m_targets << (url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded));
              return m_accept;
          })) {}
    ~OpenedDocuments() {
        UtilSistema::setOpener(m_previous);
        const QString temporary = QDir::temp().absolutePath() + '/';
        for (const QString& target : m_targets) {
            if (const QFileInfo file(target); file.isFile() && file.absoluteFilePath().startsWith(temporary))
                QFile::remove(target);
        }
    }
    OpenedDocuments(const OpenedDocuments&) = delete;
    OpenedDocuments& operator=(const OpenedDocuments&) = delete;

    /// Paths and web addresses, oldest first.
    const QStringList& targets() const { return m_targets; }

    /// Acts from now on as a desktop that has no program for the document.
    void refuse() { m_accept = false; }

private:
    QStringList m_targets;
    bool m_accept = true;
    UtilSistema::Opener m_previous;
};
