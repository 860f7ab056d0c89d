#include "platform/os/Http.h"

#include "platform/os/Files.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace os::http {
namespace {

QList<QSslCertificate> readCertificates(const QString& path) {
    const QByteArray bytes = readFile(path);
    const auto certificates = QSslCertificate::fromData(bytes, bytes.contains("-----BEGIN") ? QSsl::Pem : QSsl::Der);
    if (certificates.isEmpty())
        throw Error(kUntrustedServer, "El archivo " + path + " no contiene ningún certificado");
    return certificates;
}

QNetworkRequest requestFor(const QString& address, const Options& options) {
    const QUrl url(address);
    // Qt would as gladly read a "file:" address.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Error(kInvalidUrl, "La dirección del servicio no es válida");

    QNetworkRequest request(url);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);
    if (!options.trustedRootsFile.isEmpty() && url.scheme() == "https") {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(readCertificates(options.trustedRootsFile));
        request.setSslConfiguration(tls);
    }
    return request;
}

/// Qt also counts a status such as 404 as an error; those have higher numbers than the transport's.
bool transportFailed(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure ||
            error == QNetworkReply::ProtocolUnknownError);
}

Error failureOf(QNetworkReply::NetworkError error, const QString& host) {
    switch (error) {
    case QNetworkReply::TimeoutError:
        return {kTimedOut, "El servidor " + host + " no respondió a tiempo"};
    case QNetworkReply::HostNotFoundError:
        return {kHostNotFound, "No se encontró el servidor " + host};
    case QNetworkReply::SslHandshakeFailedError:
        return {kUntrustedServer, "No se pudo establecer una conexión segura con " + host};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return {kCannotConnect, "No se pudo establecer una conexión con el servidor " + host};
    default:
        return {kInvalidReply, "El servidor " + host + " dio una respuesta incompleta o no válida"};
    }
}

Reply await(QNetworkReply& reply, const Options& options) {
    QEventLoop loop;
    bool tooLong = false;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, [&] {
        tooLong = reply.bytesAvailable() > options.maxReplyBytes;
        if (tooLong)
            loop.quit();
    });
    QTimer::singleShot(options.timeout, &loop, &QEventLoop::quit);
    if (!reply.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QString host = reply.request().url().host();
    if (tooLong)
        throw Error(kInvalidReply, "La respuesta del servidor " + host + " es demasiado grande");
    if (!reply.isFinished())
        throw failureOf(QNetworkReply::TimeoutError, host);
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || transportFailed(reply.error()))
        throw failureOf(reply.error(), host);
    return {status, reply.rawHeader("Content-Type"), reply.readAll()};
}

} // namespace

QString Reply::text() const {
    const QByteArray type = contentType.toLower();
    if (type.contains("iso-8859-1") || type.contains("windows-1252"))
        return cp1252::decode(body);
    return QString::fromUtf8(body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body);
}

// The manager owns its reply, and destroying it abandons a request that is still running.

Reply get(const QString& url, const Options& options) {
    QNetworkAccessManager network;
    return await(*network.get(requestFor(url, options)), options);
}

Reply post(const QString& url, const QByteArray& contentType, const QByteArray& body, const Options& options) {
    QNetworkRequest request = requestFor(url, options);
    request.setRawHeader("Content-Type", contentType);
    QNetworkAccessManager network;
    return await(*network.post(request, body), options);
}

} // namespace os::http
