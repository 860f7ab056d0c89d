#include "parties/afip/AccessTicket.h"

#include "parties/afip/Soap.h"
#include "platform/forms/Step.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Signature.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace afip {

namespace {

constexpr auto kNamespace = "http://wsaa.view.sua.dvadac.desein.afip.gov";
/// How far this workstation's clock may be from the service's.
constexpr int kClockSlackSeconds = 10 * 60;
constexpr int kFingerprintDigits = 16;

struct Grant {
    AccessTicket ticket;
    QDateTime expiry;
};

std::optional<Grant> readGrant(const QString& document) {
    const Element response = parseXml(document);
    Grant grant{{response["credentials"]["token"].text, response["credentials"]["sign"].text},
                QDateTime::fromString(response["header"]["expirationTime"].text, Qt::ISODateWithMs)};
    if (grant.ticket.token.isEmpty() || grant.ticket.sign.isEmpty() || !grant.expiry.isValid())
        return std::nullopt;
    return grant;
}

/// A ticket is good only for the certificate, the service and the issuer that it was asked with.
QString keptTicketPath(const TicketRequest& request) {
    const QByteArray identity = os::readFile(request.certificateFile) + (request.service + request.address).toUtf8();
    const QByteArray fingerprint = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
    return os::programFile("AFIP-" + QString::fromLatin1(fingerprint.left(kFingerprintDigits)) + ".ticket");
}

/// None before the first ticket was kept, and none from a file that cannot be read, which is logged.
std::optional<Grant> keptGrant(const QString& path) {
    std::optional<Grant> grant;
    if (!QFileInfo::exists(path))
        return grant;
    ignoringErrors("keptGrant",
                   [&] { grant = readGrant(Utilidades::Descifrar(os::readTextFile(path)).value_or(QString())); });
    return grant;
}

QByteArray loginTicketRequest(const QString& service) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("loginTicketRequest");
    xml.writeAttribute("version", "1.0");
    xml.writeStartElement("header");
    xml.writeTextElement("uniqueId", QString::number(static_cast<quint32>(now.toSecsSinceEpoch())));
    xml.writeTextElement("generationTime", now.addSecs(-kClockSlackSeconds).toString(Qt::ISODate));
    xml.writeTextElement("expirationTime", now.addSecs(kClockSlackSeconds).toString(Qt::ISODate));
    xml.writeEndElement();
    xml.writeTextElement("service", service);
    xml.writeEndDocument();
    return document;
}

/// The grant comes as a document inside the reply.
QString loginCms(const TicketRequest& request, const os::http::Options& options) {
    const QByteArray cms = os::signCms(loginTicketRequest(request.service), request.certificateFile, request.keyFile);
    const SoapCall call{.address = request.address,
                        .xmlNamespace = kNamespace,
                        .operation = "loginCms",
                        .parameters = {{"in0", QString::fromLatin1(cms.toBase64())}},
                        .qualified = true};
    return invoke(call, options)["loginCmsReturn"].text;
}

} // namespace

AccessTicket obtainTicket(const TicketRequest& request, const os::http::Options& options) {
    const QString path = keptTicketPath(request);
    if (const auto kept = keptGrant(path); kept && QDateTime::currentDateTimeUtc() < kept->expiry)
        return kept->ticket;

    const QString document = loginCms(request, options);
    const auto grant = readGrant(document);
    if (!grant)
        throw invalidReply();
    // A ticket that cannot be kept still serves this once.
    ignoringErrors("obtainTicket",
                   [&] { os::replaceTextFile(path, Utilidades::Cifrar(document), os::FileAccess::OwnerOnly); });
    return grant->ticket;
}

} // namespace afip
