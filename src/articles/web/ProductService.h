#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/web/ProductInfo.h"

/// What came of a download; true when the file was written, which it is only with a picture.
struct Download {
    QString ErrMessage = {};

    explicit operator bool() const { return ErrMessage.isEmpty(); }
};

/// The client of the product-information service. No request throws, and no error text holds the key.
class ProductService {
public:
    ProductService(QString baseUrl, QString apiKey);
    /// The service of the settings WS_PRODUCTINFO_URL and WS_PRODUCTINFO_API_KEY.
    static ProductService configured();

    ProductReply GetProductInfo(const QString& barCode) const;
    Download DownloadProductImage(const QString& barCode, const QString& Filename) const;
    Download DownloadCommerceFavIcon(const QString& commerce, const QString& Filename) const;
    /// Whether `iconFile` was already there or could be downloaded.
    bool TryGetFavIconCommerce(const QString& commerce, const QString& iconFile) const;

private:
    struct Resource;

    QString urlOf(const Resource& resource, const QString& name) const;
    Download download(const Resource& resource, const QString& name, const QString& Filename) const;
    QString withoutKey(QString text) const;

    QString m_baseUrl;
    QString m_apiKey;
};
