#pragma once

#include "support/Printers.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace reports {
struct Document;
}

/// A report written to a PDF, and read back from it by independent tools.
/// With $FAENA_KEEP_PRINTOUTS naming a folder, the PDF is also left there to be looked at.
class Printout {
public:
    explicit Printout(const reports::Document& document);

    /// The template's, without extension.
    const QString& name() const { return m_name; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    /// The printed lines of one page (from 1) or of all, each with single blanks: "1 NO 112,50 110,00 222,50".
    QStringList lines(int page = 0) const;
    /// Those lines as one text.
    QString text(int page = 0) const { return lines(page).join('\n'); }
    /// As a label printer would make it, at 203 dots to the inch.
    QImage image(int page = 1) const;
    /// What a scanner reads on that image.
    QStringList barCodes(int page = 1) const;

private:
    QString pdf() const;
    QString render(int page) const;

    std::shared_ptr<QTemporaryDir> m_folder;
    QString m_name;
    QStringList m_pages;
};
