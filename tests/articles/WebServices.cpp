#include "WebServices.h"

#include "app/Settings.h"
#include "app/SuiteStore.h"
#include "articles/web/WebRequest.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

LocalWebServer::Response json(const QJsonDocument& document) {
    return {.body = document.toJson(QJsonDocument::Compact), .contentType = "application/json"};
}

QByteArray target(const QString& path, const QString& name, const QString& ending = {}) {
    return (path + URLEncode(name) + ending).toLatin1();
}

} // namespace

QByteArray pictureBytes(QSize size, const QColor& colour, const char* format) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QBuffer bytes;
    picture.save(&bytes, format);
    return bytes.data();
}

WebServices::WebServices() {
    server.on("/api/v1/ProductInfo/", {.body = R"({"error":{"message":"BARCODE NOT FOUND"}})"});
    server.on("/api/v1/CommerceFavIcon/", {.body = pictureBytes({16, 16}, Qt::blue, "ICO")});
    server.on("/articulos/", {.body = R"([{"descripcion":""}])"});
}

void WebServices::install() {
    GrabaDfg("WS_PRODUCTINFO_URL", server.url("/api/v1"));
    GrabaDfg("WS_PRODUCTINFO_API_KEY", kApiKey);
    GrabaDfg("WSArticulos", server.url("/articulos/"));
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, kWebSection, "ServidorImagenes", server.url().section(u'/', 2, 2));
}

void WebServices::addProduct(const QString& barCode, const Product& product) {
    QJsonArray prices;
    for (const Price& price : product.prices) {
        prices << QJsonObject{{"commerce", price.commerce},       {"currentPrice", price.currentPrice},
                              {"priceDate", price.priceDate},     {"availableQuantity", price.availableQuantity},
                              {"isAvailable", price.isAvailable}, {"url", price.url}};
    }
    const QJsonObject data{{"description", product.description},           {"descriptionBrand", product.brand},
                           {"descriptionUnitOfMeasurement", product.unit}, {"imageName", product.imageName},
                           {"imageLinkToDownload", QJsonValue::Null},      {"prices", prices}};
    server.on(target("/api/v1/ProductInfo/", barCode, "?"), json(QJsonDocument(QJsonObject{{"data", data}})));
    if (!product.picture.isEmpty())
        server.on(target("/api/v1/ProductImage/", barCode, "?"), {.body = product.picture});
}

void WebServices::addArticle(const QString& barCode, const QString& descripcion, const QString& rubro,
                             const QString& marca, const QString& unidad) {
    const QJsonObject article{
        {"descripcion", descripcion}, {"descRubro", rubro}, {"descMarca", marca}, {"descUnidad", unidad}};
    server.on(target("/articulos/", barCode), json(QJsonDocument(QJsonArray{article})));
}

void WebServices::addServerPicture(const QString& barCode, const QByteArray& bytes) {
    server.on(target("/UPC/", barCode, ".png"), {.body = bytes});
}

void WebServices::fallSilent() {
    server.on("/", {.fault = LocalWebServer::Fault::Silent});
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, kWebSection, "TimeOut", "300");
}

QStringList WebServices::requestsFor(const QByteArray& prefix) const {
    QStringList targets;
    for (const LocalWebServer::Request& request : server.requests()) {
        if (request.target.startsWith(prefix))
            targets << request.target;
    }
    return targets;
}
