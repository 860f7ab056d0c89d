#pragma once

// Between the HTTP client and the module that speaks to the network, which the program opens at its first request.
// The module holds nothing of the program's own: what crosses is made of Qt's types, and failures come back as their
// numbers and texts.

#include "platform/os/Http.h"

namespace os::http {

struct Exchange {
    QByteArray method;
    QString url;
    QByteArray contentType = {};
    QByteArray body = {};
    Options options = {};
    /// The contents of `options.trustedRootsFile` for an https address, read by the caller.
    QByteArray trustedRoots = {};
};

struct Outcome {
    Reply reply = {};
    /// One of the numbers of Http.h when no complete reply arrived, else 0.
    int failure = 0;
    QString failureText = {};
};

/// The module's one function, `faenaHttpExchange`.
using Perform = void (*)(const Exchange&, Outcome&);
inline constexpr auto kModule = "faena_http";
inline constexpr auto kPerform = "faenaHttpExchange";

} // namespace os::http
