#include "support/LocalWebServer.h"

#include "platform/os/Files.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <optional>
#include <stdexcept>

namespace {

std::unique_ptr<QTcpServer> makeTlsServer(const QString& certificateFile, const QString& keyFile) {
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Local web server",
                   "-addext", "subjectAltName=IP:127.0.0.1", "-out", certificateFile, "-keyout", keyFile});
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        throw std::runtime_error("openssl made no certificate");

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(os::readFile(certificateFile)));
    tls.setPrivateKey(QSslKey(os::readFile(keyFile), QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    return server;
}

/// Nothing until the whole request has arrived.
std::optional<LocalWebServer::Request> parse(const QByteArray& received) {
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> words = lines.takeFirst().split(' ');
    LocalWebServer::Request request{words.value(0), words.value(1), {}, received.mid(headEnd + 4)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    return request;
}

QByteArray bytesOf(const LocalWebServer::Response& response) {
    using Fault = LocalWebServer::Fault;
    if (response.fault == Fault::NotHttp)
        return response.body;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                      " -\r\nConnection: close\r\nContent-Type: " + response.contentType + "\r\n";
    if (response.fault != Fault::Endless)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (response.fault == Fault::Endless)
        return head;
    return head + (response.fault == Fault::CutShort ? response.body.left(response.body.size() / 2) : response.body);
}

} // namespace

LocalWebServer::LocalWebServer(Scheme scheme)
    : m_scheme(scheme),
      m_server(scheme == Scheme::Https ? makeTlsServer(certificateFile(), keyFile()) : std::make_unique<QTcpServer>()) {
    if (!m_server->listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen on loopback");
    m_port = m_server->serverPort();
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                     [this] { serve(m_server->nextPendingConnection()); });
}

LocalWebServer::~LocalWebServer() = default;

void LocalWebServer::on(const QByteArray& prefix, Handler handler) {
    m_routes.emplace(m_routes.begin(), prefix, std::move(handler));
}

void LocalWebServer::on(const QByteArray& prefix, const Response& response) {
    on(prefix, Handler([response](const Request&) { return response; }));
}

void LocalWebServer::stop() {
    m_server->close();
}

QString LocalWebServer::url(const QString& target) const {
    return QString("%1://127.0.0.1:%2").arg(m_scheme == Scheme::Https ? "https" : "http").arg(m_port) + target;
}

void LocalWebServer::serve(QTcpSocket* socket) {
    const auto answerWhenComplete = [this, socket] {
        const auto request = parse(socket->peek(socket->bytesAvailable()));
        if (!request)
            return;
        socket->readAll();
        const Response response = answer(*request);
        if (response.fault == Fault::Silent)
            return;
        const auto send = [socket, response, bytes = bytesOf(response)] {
            socket->write(bytes);
            if (response.fault != Fault::Endless) {
                socket->disconnectFromHost();
                return;
            }
            // Another round whenever the last has gone out, for as long as the client reads.
            const auto more = [socket, body = response.body] {
                if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(body);
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        };
        if (answerDelayMs > 0)
            QTimer::singleShot(answerDelayMs, socket, send);
        else
            send();
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, answerWhenComplete);
    answerWhenComplete();
}

LocalWebServer::Response LocalWebServer::answer(const Request& request) {
    m_requests.push_back(request);
    for (const auto& [prefix, handler] : m_routes) {
        if (request.target.startsWith(prefix))
            return handler(request);
    }
    return {.status = 404};
}
