#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// What the three web clients share: the escaping of addresses, and the request itself.

#include "platform/os/Http.h"

namespace errors {
inline constexpr int kUrlTooLong = static_cast<int>(0x8004D700);
} // namespace errors

inline constexpr int kHttpOk = 200;
/// The section of the suite's INI store that describes the web services.
inline constexpr const char* kWebSection = "Web";

/// How a blank is written in an address.
enum class UrlBlank { Escaped, Plus };

/// `text` percent-encoded as one component of an address. Throws when it has more than 2048 characters.
QString URLEncode(const QString& text, UrlBlank blank = UrlBlank::Escaped);
QString URLDecode(const QString& text, UrlBlank blank = UrlBlank::Escaped);

/// `URLEncode` for a step of a path; it also throws for "." and "..", which no escaping keeps from moving the path.
QString pathSegment(const QString& text);

/// How long a request may hold the screen.
std::chrono::milliseconds webTimeout();

/// What a reply holds, which sets how large it may be: the data of an article or a product takes a few kilobytes, and
/// a picture what a shop's photograph of a product takes. A larger reply is a failed request.
enum class WebReply { Data, Picture };
os::http::Reply webGet(const QString& url, WebReply holding);
