#pragma once

// A synchronous HTTP client. While a request runs, windows are repainted, and what is typed at them is dropped.

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <utility>

namespace os::http {

/// Numbers of the Error that a request throws when no complete reply arrives. Its text names the
/// host but never the path or the query, which may hold a key.
inline constexpr int kTimedOut = static_cast<int>(0x80072EE2);
inline constexpr int kInvalidUrl = static_cast<int>(0x80072EE5);
inline constexpr int kHostNotFound = static_cast<int>(0x80072EE7);
inline constexpr int kCannotConnect = static_cast<int>(0x80072EFD);
inline constexpr int kInvalidReply = static_cast<int>(0x80072F78);
inline constexpr int kUntrustedServer = static_cast<int>(0x80072F8F);

struct Options {
    /// For the whole request, so that a trickling reply cannot hold the screen either.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    /// A file of PEM or DER certificates that are trusted besides the system's.
    QString trustedRootsFile = {};
    /// The most that the body may hold once decoded; a larger reply is refused as soon as it passes this, unread. As
    /// much as a data reply needs: a service that sends files asks for more.
    qint64 maxReplyBytes = qint64{1} << 20;
};

struct Reply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    /// The body in the character set that the server named; UTF-8 when it named none.
    QString text() const;
};

/// `url` is an http or https address, already percent-encoded. Any status is a reply, not an error.
Reply get(const QString& url, const Options& options = {});
Reply post(const QString& url, const QByteArray& contentType, const QByteArray& body, const Options& options = {});

} // namespace os::http
