#pragma once

#include "lookup/Lookup.h"
#include "platform/text/Currency.h"

#include <QColor>
#include <QHash>
#include <QPixmap>

// What the rows of an article lookup have over any other: a colour for their stock, and a picture.

/// Invalid when the plant has set no colour for that situation.
QColor stockColour(const LookupSettings& settings, Currency stock, Currency reorderPoint);

/// The articles' thumbnails of one size, each read from disk at most once.
class Thumbnails {
public:
    /// Nothing unless the plant shows its articles with pictures.
    static std::optional<Thumbnails> ifEnabled();

    /// Null for an article without one.
    QPixmap of(const QString& articleId);

private:
    explicit Thumbnails(const QString& folder);

    /// Both by the file's name in capitals.
    QHash<QString, QString> m_paths;
    QHash<QString, QPixmap> m_loaded;
};
