#include "articles/web/WebRequest.h"

#include "app/SuiteStore.h"
#include "platform/text/Error.h"

#include <QUrl>

QString URLEncode(const QString& text, UrlBlank blank) {
    constexpr int kLongest = 2048;
    if (text.size() > kLongest)
        throw Error(errors::kUrlTooLong, "URL parameter too long", "URLUtility.URLEncode");
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    if (blank == UrlBlank::Plus)
        encoded.replace("%20", "+");
    return encoded;
}

QString URLDecode(const QString& text, UrlBlank blank) {
    QByteArray encoded = text.toUtf8();
    if (blank == UrlBlank::Plus)
        encoded.replace('+', ' ');
    return QUrl::fromPercentEncoding(encoded);
}

QString pathSegment(const QString& text) {
    if (text == u"." || text == u"..")
        throw Error(os::http::kInvalidUrl, "No se puede consultar \"" + text + "\" en el servicio");
    return URLEncode(text);
}

std::chrono::milliseconds webTimeout() {
    constexpr std::chrono::seconds kUsual(5);
    const int stored = suiteValue(kWebSection, "TimeOut").toInt();
    return stored > 0 ? std::chrono::milliseconds(stored) : kUsual;
}

os::http::Reply webGet(const QString& url, WebReply holding) {
    constexpr qint64 kLongestData = qint64{1} << 20;
    constexpr qint64 kLongestPicture = qint64{8} << 20;
    return os::http::get(
        url, {.timeout = webTimeout(), .maxReplyBytes = holding == WebReply::Picture ? kLongestPicture : kLongestData});
}
