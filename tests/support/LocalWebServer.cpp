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

namespace {

/// Deflate's bits: a number goes in from its lowest bit, a Huffman code from its highest.
class Bits {
public:
    void number(quint32 value, int count) {
        for (int bit = 0; bit < count; ++bit)
            push((value >> bit) & 1U);
    }
    void code(const char* bits) {
        for (; *bits != '\0'; ++bits)
            push(*bits == '1');
    }
    /// Zero bits, written a byte at a time where they can be.
    void zeros(qint64 count) {
        for (; count > 0 && m_used != 0; --count)
            push(false);
        m_bytes.append(static_cast<qsizetype>(count / 8), '\0');
        number(0, static_cast<int>(count % 8));
    }
    QByteArray bytes() const { return m_used == 0 ? m_bytes : m_bytes + static_cast<char>(m_last); }

private:
    void push(bool bit) {
        m_last |= static_cast<quint8>(bit ? 1U << m_used : 0U);
        if (++m_used == 8) {
            m_bytes += static_cast<char>(m_last);
            m_last = 0;
            m_used = 0;
        }
    }

    QByteArray m_bytes;
    quint8 m_last = 0;
    int m_used = 0;
};

} // namespace

QByteArray gzipOfZeros(qint64 zeros) {
    constexpr qint64 kLongestMatch = 258;
    Bits bits;
    // One block with its own codes: a zero byte "10", the end "11", a match of the longest length "0", and its distance
    // of one byte "0". Each match then takes two bits.
    bits.number(0, 1);
    bits.number(2, 2);
    bits.number(286 - 257, 5);
    bits.number(1 - 1, 5);
    // The lengths of the codes in which the lengths of those codes are written: 18 (a run of zeros) "0", 1 "10", 2
    // "11", in the format's own order 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1.
    constexpr int kLengthCodeLengths[] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
    bits.number(std::size(kLengthCodeLengths) - 4, 4);
    for (const int length : kLengthCodeLengths)
        bits.number(static_cast<quint32>(length), 3);
    const auto runOfZeros = [&](int count) {
        bits.code("0");
        bits.number(static_cast<quint32>(count - 11), 7);
    };
    bits.code("11"); // the zero byte: 2
    runOfZeros(138);
    runOfZeros(117);
    bits.code("11"); // the end: 2
    runOfZeros(28);
    bits.code("10"); // the longest match: 1
    bits.code("10"); // the distance of one byte: 1

    bits.code("10");
    bits.zeros(2 * ((zeros - 1) / kLongestMatch));
    for (qint64 rest = (zeros - 1) % kLongestMatch; rest > 0; --rest)
        bits.code("10");
    bits.code("11");
    // An empty last block in the fixed codes.
    bits.number(1, 1);
    bits.number(1, 2);
    bits.number(0, 7);
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10) + bits.bytes();
}

QByteArray brokenGzip() {
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10) + "not deflated";
}
