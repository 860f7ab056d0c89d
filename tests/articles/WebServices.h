#pragma once

#include "support/LocalWebServer.h"

#include <QColor>
#include <QSize>

/// The bytes of a picture file of one colour.
QByteArray pictureBytes(QSize size, const QColor& colour = Qt::red, const char* format = "PNG");

/// Stands in for the product-information service, the older article service and the image server. Each answers as it
/// does for an unknown bar code until the code is added.
class WebServices {
public:
    static constexpr const char* kApiKey = "cl+ave/secreta==";

    struct Price {
        QString commerce;
        double currentPrice = 100;
        QString priceDate = "2025-03-07T10:30:00";
        int availableQuantity = 1;
        bool isAvailable = true;
        QString url = "http://tienda.example/oferta";
    };

    struct Product {
        QString description;
        QString brand = {};
        QString unit = {};
        QString imageName = {};
        std::vector<Price> prices = {};
        /// Empty for a product without one.
        QByteArray picture = {};
    };

    WebServices();

    /// Points the settings of the running program at `server`.
    void install();

    void addProduct(const QString& barCode, const Product& product);
    void addArticle(const QString& barCode, const QString& descripcion, const QString& rubro = {},
                    const QString& marca = {}, const QString& unidad = {});
    void addServerPicture(const QString& barCode, const QByteArray& bytes);
    /// From now on no request is answered, and the program soon gives up waiting.
    void fallSilent();

    /// The targets of the requests so far that begin with `prefix`.
    QStringList requestsFor(const QByteArray& prefix) const;

    LocalWebServer server;
};
