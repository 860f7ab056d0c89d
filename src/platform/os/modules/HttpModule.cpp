// The network side of the HTTP client, in a module of its own: Qt's network library and what it loads (Kerberos,
// proxies, name resolution) are opened at the first request rather than at every start.

#include "platform/os/HttpExchange.h"

#include <QCoreApplication>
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

/// Qt decodes these itself, and then tells a body that does not decode only as a content error.
bool isEncoded(const QNetworkReply& reply) {
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}

constexpr int kFirstErrorStatus = 400;

/// Qt tells a body that it could not decode as an unknown content error; that is also its error, once the whole body
/// has come, for a status of 400 or more that it has no error of its own for, which only its text tells apart.
bool decodingFailed(const QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::UnknownContentError || !isEncoded(reply))
        return false;
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < kFirstErrorStatus)
        return true;
    for (const char* text : {"Decompression failed: %1", "Failed to initialize decompression: %1"}) {
        if (reply.errorString().startsWith(
                QCoreApplication::translate("QHttp", text).section(QStringLiteral("%1"), 0, 0)))
            return true;
    }
    return false;
}

/// Qt also gives an error for a status of 400 or more, once the whole body has come; any other error, and one that Qt
/// gives for a body that it had to decode, is the body's own: what arrived is not what the server sent, so no reply.
bool contentFailed(const QNetworkReply& reply, int status) {
    return reply.error() != QNetworkReply::NoError && (status < kFirstErrorStatus || decodingFailed(reply));
}

QString sizeText(qint64 bytes) {
    constexpr qint64 kKilobyte = 1024;
    constexpr qint64 kMegabyte = kKilobyte * kKilobyte;
    return bytes % kMegabyte == 0 ? QString::number(bytes / kMegabyte) + " MB"
                                  : QString::number((bytes + kKilobyte - 1) / kKilobyte) + " KB";
}

void await(QNetworkReply& reply, const Options& options, Outcome& outcome) {
    // Qt keeps no more than this of the body that has not been read; the rest waits in the network.
    constexpr qint64 kBufferedBytes = qint64{256} << 10;
    const QString host = reply.request().url().host();
    const Failure tooLarge{kInvalidReply, "La respuesta del servidor " + host + " es demasiado grande: pasa de " +
                                              sizeText(options.maxReplyBytes)};
    QEventLoop loop;
    QByteArray body;
    bool refused = false;
    bool broken = false;
    // Once the body is too large nothing more of it is read: the loop ends and the request is abandoned.
    const auto refuse = [&] {
        refused = true;
        loop.quit();
    };
    const auto take = [&] {
        body += reply.read(options.maxReplyBytes + 1 - body.size());
        if (body.size() > options.maxReplyBytes)
            refuse();
    };
    reply.setReadBufferSize(kBufferedBytes);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Qt reports a body that does not decompress (a bomb too, once it inflates past Qt's own bound), but never finishes
    // its reply when a read buffer is set: the error ends the wait. An error of the status comes with the whole body.
    QObject::connect(&reply, &QNetworkReply::errorOccurred, &loop, [&](QNetworkReply::NetworkError error) {
        if (transportFailed(error) || decodingFailed(reply)) {
            broken = true;
            loop.quit();
        }
    });
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, take);
    // A decoded body is counted as it comes; its length beforehand is that of the encoded one.
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (!isEncoded(reply) &&
            reply.header(QNetworkRequest::ContentLengthHeader).toLongLong() > options.maxReplyBytes)
            refuse();
    });
    QTimer::singleShot(options.timeout, &loop, &QEventLoop::quit);
    if (!reply.isFinished() && !broken)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!refused && reply.isFinished())
        take();

    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<Failure> failure;
    if (refused)
        failure = tooLarge;
    else if (!reply.isFinished() && !broken)
        failure = failureOf(QNetworkReply::TimeoutError, host);
    // Qt's error for a body that could not be decompressed, which no transport failure is.
    else if (status != 0 && reply.error() == QNetworkReply::UnknownContentError && contentFailed(reply, status))
        failure = Failure{kInvalidReply, "La respuesta del servidor " + host + " no se pudo descomprimir"};
    else if (status == 0 || transportFailed(reply.error()) || contentFailed(reply, status))
        failure = failureOf(reply.error(), host);
    if (failure) {
        outcome.failure = failure->number;
        outcome.failureText = failure->text;
        return;
    }
    outcome.reply = {status, reply.rawHeader("Content-Type"), body};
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
