#include "platform/os/Http.h"
#include "platform/text/Error.h"
#include "support/LocalWebServer.h"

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
