#include "articles/web/ArticleService.h"

#include "app/Settings.h"
#include "articles/json/JSON.h"
#include "articles/web/WebRequest.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

QString articleServicePrefix() {
    return Cfg("WSArticulos").trimmed();
}

MasterArticle askArticleService(const QString& prefix, const QString& barCode) {
    constexpr int kFirstServerError = 500;
    const os::http::Reply reply = webGet(prefix + pathSegment(barCode.trimmed()), WebReply::Data);
    const bool serverFailed = reply.status >= kFirstServerError;
    // The service wraps its one article in a list, and may send it with any status.
    const QString text = Utilidades::QuitarCaracteres(reply.text(), u"[]");
    if (text.trimmed().isEmpty())
        return {.status = MasterArticle::Status::NoInformation, .serverFailed = serverFailed};

    const auto root = ParseJsonText(text).root;
    if (!root)
        throw Error(os::http::kInvalidReply, "La respuesta del web service de articulos no es válida");
    const JsonValue& article = *root;
    if (isBlank(article["descripcion"].toText()))
        return {.status = MasterArticle::Status::Unknown, .serverFailed = serverFailed};
    return {.status = MasterArticle::Status::Found,
            .descripcion = article["descripcion"].toText(),
            .descRubro = article["descRubro"].toText(),
            .descMarca = article["descMarca"].toText(),
            .descUnidad = article["descUnidad"].toText()};
}
