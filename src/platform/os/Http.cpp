#include "platform/os/Http.h"

#include "platform/os/Files.h"
#include "platform/os/HeldInput.h"
#include "platform/os/HttpExchange.h"
#include "platform/os/SharedLibrary.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QUrl>

namespace os::http {
namespace {

Reply exchanged(Exchange exchange) {
    const QUrl url(exchange.url);
    // Qt would as gladly read a "file:" address.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Error(kInvalidUrl, "La dirección del servicio no es válida");
    if (!exchange.options.trustedRootsFile.isEmpty() && url.scheme() == "https")
        exchange.trustedRoots = readFile(exchange.options.trustedRootsFile);

    static const Perform perform = SharedLibrary(programModule(kModule)).function<Perform>(kPerform);
    Outcome outcome;
    const HeldInput held;
    perform(exchange, outcome);
    if (outcome.failure != 0)
        throw Error(outcome.failure, outcome.failureText);
    return outcome.reply;
}

} // namespace

QString Reply::text() const {
    const QByteArray type = contentType.toLower();
    if (type.contains("iso-8859-1") || type.contains("windows-1252"))
        return cp1252::decode(body);
    return QString::fromUtf8(body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body);
}

Reply get(const QString& url, const Options& options) {
    return exchanged({.method = "GET", .url = url, .options = options});
}

Reply post(const QString& url, const QByteArray& contentType, const QByteArray& body, const Options& options) {
    return exchanged({.method = "POST", .url = url, .contentType = contentType, .body = body, .options = options});
}

} // namespace os::http
