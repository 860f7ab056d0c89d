#include "articles/web/ProductService.h"

#include "app/Settings.h"
#include "articles/images/Pictures.h"
#include "articles/web/WebRequest.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "platform/text/Error.h"

#include <QImage>
#include <QUrl>

struct ProductService::Resource {
    const char* path;
    const char* format = "";
    /// Those characters of the key, a Base64 text, that this request takes unescaped.
    const char* verbatim = "+/=";
};

namespace {

constexpr const char* kDefaultUrl = "http://localhost:5712/api/v1";

} // namespace

ProductService::ProductService(QString baseUrl, QString apiKey)
    : m_baseUrl(std::move(baseUrl)), m_apiKey(std::move(apiKey)) {}

ProductService ProductService::configured() {
    const QString url = Cfg("WS_PRODUCTINFO_URL").trimmed();
    return {url.isEmpty() ? kDefaultUrl : url, Cfg("WS_PRODUCTINFO_API_KEY").trimmed()};
}

ProductReply ProductService::GetProductInfo(const QString& barCode) const {
    ProductReply result;
    try {
        const os::http::Reply reply = webGet(urlOf({.path = "/ProductInfo/"}, barCode), WebReply::Data);
        if (reply.status != kHttpOk)
            return {.ErrMessage = "HTTP Status = " + QString::number(reply.status)};
        result = readProductReply(reply.text());
    } catch (const Error& failure) {
        result.ErrMessage = failure.description();
    }
    result.ErrMessage = withoutKey(result.ErrMessage);
    return result;
}

Download ProductService::DownloadProductImage(const QString& barCode, const QString& Filename) const {
    return download({.path = "/ProductImage/", .format = "&format=JPG"}, barCode, Filename);
}

Download ProductService::DownloadCommerceFavIcon(const QString& commerce, const QString& Filename) const {
    return download({.path = "/CommerceFavIcon/", .format = "&format=ICO", .verbatim = "/="}, commerce, Filename);
}

bool ProductService::TryGetFavIconCommerce(const QString& commerce, const QString& iconFile) const {
    return isOwnFile(iconFile) || DownloadCommerceFavIcon(commerce, iconFile);
}

QString ProductService::urlOf(const Resource& resource, const QString& name) const {
    return m_baseUrl + resource.path + pathSegment(name) +
           "?ApiKey=" + QUrl::toPercentEncoding(m_apiKey, resource.verbatim) + resource.format;
}

Download ProductService::download(const Resource& resource, const QString& name, const QString& Filename) const {
    try {
        const os::http::Reply reply = webGet(urlOf(resource, name), WebReply::Picture);
        if (reply.status != kHttpOk)
            return {"HTTP Status: " + QString::number(reply.status)};
        // Whatever the server sends, only a picture is kept as one.
        if (QImage::fromData(reply.body).isNull())
            return {invalidPictureError().description()};
        os::replaceFile(Filename, reply.body);
        return {};
    } catch (const Error& failure) {
        return {withoutKey(failure.description())};
    }
}

/// A server's error page may quote the request, as it was sent or as the server decoded it.
QString ProductService::withoutKey(QString text) const {
    if (m_apiKey.isEmpty())
        return text;
    const QString mask = "***";
    text.replace(m_apiKey, mask).replace(QString(m_apiKey).replace(u'+', u' '), mask);
    for (const char* verbatim : {"+/=", "/=", ""})
        text.replace(QUrl::toPercentEncoding(m_apiKey, verbatim), mask, Qt::CaseInsensitive);
    return text;
}
