#include "platform/os/Http.h"
#include "platform/text/Error.h"
#include "support/LocalWebServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace os;
using namespace std::chrono_literals;
using Fault = LocalWebServer::Fault;

namespace {

int failureOf(const QString& url, const http::Options& options = {}) {
    try {
        http::get(url, options);
    } catch (const Error& error) {
        EXPECT_FALSE(error.description().contains("secreto"));
        return error.number();
    }
    return 0;
}

} // namespace

TEST(Http, SendsTheAddressAsItIsAndReturnsAnyStatus) {
    LocalWebServer server;
    server.on("/a", {.status = 500, .body = "A\xF1o", .contentType = "text/xml; charset=ISO-8859-1"});

    const http::Reply reply = http::get(server.url("/a/x%2Fy?k=1+2%2B"));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.text(), "Año");
    EXPECT_EQ(server.requests().at(0).target, "/a/x%2Fy?k=1+2%2B");
    EXPECT_EQ(http::get(server.url("/b")).status, 404);
}

TEST(Http, AnIncompleteExchangeIsAnErrorThatHidesTheQuery) {
    LocalWebServer server;
    server.on("/silent", {.fault = Fault::Silent});
    server.on("/cut", {.body = "0123456789", .fault = Fault::CutShort});
    server.on("/rubbish", {.body = "rubbish\r\n\r\n", .fault = Fault::NotHttp});
    server.on("/long", {.body = QByteArray(5000, 'x')});

    EXPECT_EQ(failureOf(server.url("/silent?k=secreto"), {.timeout = 100ms}), http::kTimedOut);
    EXPECT_EQ(failureOf(server.url("/cut?k=secreto")), http::kInvalidReply);
    EXPECT_EQ(failureOf(server.url("/rubbish?k=secreto")), http::kInvalidReply);
    EXPECT_EQ(failureOf(server.url("/long"), {.maxReplyBytes = 1000}), http::kInvalidReply);
    EXPECT_EQ(failureOf("file://localhost/etc/passwd"), http::kInvalidUrl);
    server.stop();
    EXPECT_EQ(failureOf(server.url("/?k=secreto")), http::kCannotConnect);
}

TEST(Http, PostsOverTlsOnlyToATrustedServer) {
    LocalWebServer server(LocalWebServer::Scheme::Https);
    server.on("/", [](const LocalWebServer::Request& request) {
        return LocalWebServer::Response{.body = request.headers["soapaction"] + request.body};
    });

    EXPECT_EQ(failureOf(server.url("/")), http::kUntrustedServer);
    const http::Options options{.headers = {{"SOAPAction", "login"}}, .trustedRootsFile = server.certificateFile()};
    EXPECT_EQ(http::post(server.url("/"), "text/xml", "<a/>", options).body, "login<a/>");
}

TEST(Http, ABodyTooLargeOrThatDoesNotDecodeIsAFailedRequest) {
    LocalWebServer server;
    const QByteArray megabyte(1 << 20, 'x');
    // A zlib stream, which is what "deflate" sends.
    const auto deflated = [](const QByteArray& bytes) { return qCompress(bytes).mid(4); };
    const QList<std::pair<QByteArray, QByteArray>> deflate{{"Content-Encoding", "deflate"}};
    const QList<std::pair<QByteArray, QByteArray>> gzip{{"Content-Encoding", "gzip"}};
    server.on("/declared", {.body = megabyte + 'x'});
    server.on("/endless", {.body = megabyte, .fault = Fault::Endless});
    server.on("/bomb", {.body = deflated(QByteArray(4 << 20, '\0')), .headers = deflate});
    server.on("/broken", {.body = brokenGzip(), .headers = gzip});
    server.on("/broken-missing", {.status = 404, .body = brokenGzip(), .headers = gzip});
    server.on("/broken-long", {.body = brokenGzip() + megabyte, .headers = gzip});
    server.on("/gzip-bomb", {.body = gzipOfZeros(qint64{1} << 30), .headers = gzip});
    server.on("/fits", {.body = deflated(megabyte), .headers = deflate});
    server.on("/refused", {.status = 422, .body = "no"});
    server.on("/refused-gzip", {.status = 422, .body = gzipOfZeros(10), .headers = gzip});
    server.on("/broken-refused", {.status = 422, .body = brokenGzip(), .headers = gzip});

    const std::pair<const char*, QString> failures[] = {
        {"/declared", "es demasiado grande: pasa de 1 MB"}, {"/endless", "es demasiado grande: pasa de 1 MB"},
        {"/bomb", "es demasiado grande: pasa de 1 MB"},     {"/broken", "no se pudo descomprimir"},
        {"/broken-missing", "no se pudo descomprimir"},     {"/gzip-bomb", "no se pudo descomprimir"},
        {"/broken-long", "no se pudo descomprimir"},        {"/broken-refused", "no se pudo descomprimir"},
    };
    for (const auto& [path, text] : failures) {
        QElapsedTimer clock;
        clock.start();
        try {
            http::get(server.url(path), {.timeout = 5s});
            ADD_FAILURE() << path;
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), http::kInvalidReply) << path;
            EXPECT_EQ(error.description(), "La respuesta del servidor 127.0.0.1 " + text) << path;
        }
        // Well before the time-out, which is all that a client that waits for the end of the body would tell.
        EXPECT_LT(clock.elapsed(), 2000) << path;
    }
    EXPECT_EQ(http::get(server.url("/fits")).body, megabyte);
    EXPECT_EQ(http::get(server.url("/refused")).status, 422);
    // A refusal that comes compressed, as a server's error page may, is still the server's reply.
    const http::Reply refused = http::get(server.url("/refused-gzip"));
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.body, QByteArray(10, '\0'));
}
