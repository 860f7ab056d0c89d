#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

/// A web service on loopback for the length of a test. It answers from the event loop in which the
/// client waits, so it needs no thread.
class LocalWebServer {
public:
    enum class Scheme { Http, Https };

    struct Request {
        QByteArray method;
        QByteArray target;                    ///< path and query, as they were sent
        QMap<QByteArray, QByteArray> headers; ///< by lower-case name
        QByteArray body;
    };

    enum class Fault {
        None,
        Silent,   ///< keeps the connection open and never answers
        CutShort, ///< hangs up half way through the body
        NotHttp,  ///< sends the bare body, without status line or headers
        Endless,  ///< sends the body again and again, with no length, until the client hangs up
    };

    struct Response {
        int status = 200;
        QByteArray body = {};
        QByteArray contentType = "text/plain; charset=utf-8";
        Fault fault = Fault::None;
        /// Sent after the others, such as "Content-Encoding".
        QList<std::pair<QByteArray, QByteArray>> headers = {};
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LocalWebServer(Scheme scheme = Scheme::Http);
    ~LocalWebServer();

    /// Answers the requests whose target begins with `prefix`; the latest match wins, and without
    /// one the answer is 404.
    void on(const QByteArray& prefix, Handler handler);
    void on(const QByteArray& prefix, const Response& response);

    /// Every answer is sent this long after its request came, as a slow service's is.
    int answerDelayMs = 0;

    /// Stops listening: url() now gives addresses that refuse the connection.
    void stop();

    QString url(const QString& target = {}) const;
    const std::vector<Request>& requests() const { return m_requests; }

    /// The HTTPS server's self-signed certificate and its key, in PEM.
    QString certificateFile() const { return m_folder.filePath("server.crt"); }
    QString keyFile() const { return m_folder.filePath("server.key"); }

private:
    void serve(QTcpSocket* socket);
    Response answer(const Request& request);

    Scheme m_scheme;
    QTemporaryDir m_folder;
    std::vector<std::pair<QByteArray, Handler>> m_routes;
    std::vector<Request> m_requests;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
};

/// A gzip body that inflates to `zeros` zero bytes from about one bit in a thousand of that: a decompression bomb.
/// It has no trailer, as a client must give up on it long before one would come.
QByteArray gzipOfZeros(qint64 zeros);

/// A gzip header before what is not deflated at all.
QByteArray brokenGzip();
