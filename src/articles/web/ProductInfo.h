#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// What the product-information service knows of a bar code.

#include "platform/text/Currency.h"

#include <QDate>

#include <optional>
#include <vector>

/// A shop's price for the product.
struct PrecioReferencia {
    QDate priceDate;
    QString commerce;
    Currency currentPrice;
    bool isAvailable = false;
    int availableQuantity = 0;
    /// As the service gave it: it need not be a web address.
    QString url;
};

struct ProductInfo {
    QString Description;
    QString ImageLinkToDownload;
    QString ImageName;
    QString DescriptionBrand;
    QString DescriptionUnitOfMeasurement;
    /// In the reply's order; may be empty.
    std::vector<PrecioReferencia> PreciosReferencia;
};

/// The product, or else why there is none.
struct ProductReply {
    std::optional<ProductInfo> product = {};
    QString ErrMessage = {};
    /// The service works, and has said that it has no such product.
    bool unknownBarCode = false;
};

/// Reads the text of the service's reply. Throws for a product whose data is incomplete or does not convert.
ProductReply readProductReply(const QString& text);
