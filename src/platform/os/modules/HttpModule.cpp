// The network side of the HTTP client, in a module of its own: Qt's network library and what it loads (Kerberos,
// proxies, name resolution) are opened at the first request rather than at every start.

#include "platform/os/HttpExchange.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <optional>

namespace os::http {
namespace {

struct Failure {
    int number;
    QString text;
};

std::optional<Failure> requestFor(const Exchange& exchange, QNetworkRequest& request) {
    // The caller has checked the address.
    const QUrl url(exchange.url);
    request.setUrl(url);
    for (const auto& [name, value] : exchange.options.headers)
        request.setRawHeader(name, value);
    if (!exchange.options.trustedRootsFile.isEmpty() && url.scheme() == "https") {
        const QByteArray& bytes = exchange.trustedRoots;
        const auto certificates =
            QSslCertificate::fromData(bytes, bytes.contains("-----BEGIN") ? QSsl::Pem : QSsl::Der);
        if (certificates.isEmpty())
            return Failure{kUntrustedServer,
                           "El archivo " + exchange.options.trustedRootsFile + " no contiene ningún certificado"};
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(certificates);
        request.setSslConfiguration(tls);
    }
    if (!exchange.contentType.isEmpty())
        request.setRawHeader("Content-Type", exchange.contentType);
    return std::nullopt;
}

/// Qt also counts a status such as 404 as an error; those have higher numbers than the transport's.
bool transportFailed(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure ||
            error == QNetworkReply::ProtocolUnknownError);
}

Failure failureOf(QNetworkReply::NetworkError error, const QString& host) {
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

void await(QNetworkReply& reply, const Options& options, Outcome& outcome) {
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
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<Failure> failure;
    if (tooLong)
        failure = Failure{kInvalidReply, "La respuesta del servidor " + host + " es demasiado grande"};
    else if (!reply.isFinished())
        failure = failureOf(QNetworkReply::TimeoutError, host);
    else if (status == 0 || transportFailed(reply.error()))
        failure = failureOf(reply.error(), host);
    if (failure) {
        outcome.failure = failure->number;
        outcome.failureText = failure->text;
        return;
    }
    outcome.reply = {status, reply.rawHeader("Content-Type"), reply.readAll()};
}

} // namespace
} // namespace os::http

// The manager owns its reply, and destroying it abandons a request that is still running.
extern "C" Q_DECL_EXPORT void faenaHttpExchange(const os::http::Exchange& exchange, os::http::Outcome& outcome) {
    using namespace os::http;
    QNetworkRequest request;
    if (const auto failure = requestFor(exchange, request)) {
        outcome.failure = failure->number;
        outcome.failureText = failure->text;
        return;
    }
    QNetworkAccessManager network;
    QNetworkReply* reply = exchange.method == "POST" ? network.post(request, exchange.body) : network.get(request);
    await(*reply, exchange.options, outcome);
}
