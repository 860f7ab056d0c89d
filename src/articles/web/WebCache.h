#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The product pictures and shop icons that were downloaded. Each is fetched once and kept for good.
// These throw only when there is no folder to keep them in.

#include "articles/web/ProductService.h"

#include <QHash>

/// The folder that the environment variable Temp names, else ".temp" in the program folder, else a cache folder of
/// the user.
QString CarpetaTemporal();

enum class PictureUse {
    /// For an article that is being filled from the service: named ".jpg", in the site's cache folder if it has one.
    NewArticle,
    /// Beside data that is already on the screen: under the service's own name, in the temporary folder.
    Reference,
};

struct CachedPicture {
    /// Empty when the picture cannot be had. What a file that was there already holds is not checked.
    QString file = {};
    /// Why it cannot, then.
    QString ErrMessage = {};
};

CachedPicture cachedProductPicture(const ProductService& service, const QString& barCode, const ProductInfo& product,
                                   PictureUse use);

/// The icon files of the shops that price the product, by shop name; a shop without one is left out.
QHash<QString, QString> cachedShopIcons(const ProductService& service, const ProductInfo& product);
