#include "parties/TaxAuthority.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

constexpr auto kSign = "RmlybWE=";
const QString kSoapBody = "/{http://schemas.xmlsoap.org/soap/envelope/}Envelope"
                          "/{http://schemas.xmlsoap.org/soap/envelope/}Body";
const QString kLoginNamespace = "{http://wsaa.view.sua.dvadac.desein.afip.gov}";
const QString kGetPersona = kSoapBody + "/{http://a5.soap.ws.server.puc.sr/}getPersona/";

/// Each text by its path, "/{namespace}name/name"; empty for a document that is not well formed.
QMap<QString, QString> textsOf(const QByteArray& document) {
    QMap<QString, QString> texts;
    QStringList path{""};
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            path << QString("{%1}%2").arg(xml.namespaceUri(), xml.name()).remove("{}");
        else if (xml.isEndElement())
            path.removeLast();
        else if (xml.isCharacters())
            texts[path.join('/')] += xml.text();
    }
    return xml.hasError() ? QMap<QString, QString>() : texts;
}

/// Empty unless the signature holds and is by `trusted`.
QByteArray verifiedContent(const QByteArray& cms, const QString& trusted) {
    QProcess openssl;
    openssl.start("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-CAfile", trusted});
    openssl.write(cms);
    openssl.closeWriteChannel();
    return openssl.waitForFinished() && openssl.exitCode() == 0 ? openssl.readAllStandardOutput() : QByteArray();
}

} // namespace

TaxAuthority::TaxAuthority() {
    serve();
}

QString TaxAuthority::host() const {
    return server.url().section("//", 1);
}

void TaxAuthority::serve() {
    server.on(kLogin, [this](const LocalWebServer::Request& request) { return loginCms(request); });
    server.on(kRegister, [this](const LocalWebServer::Request& request) { return getPersona(request); });
}

LocalWebServer::Response TaxAuthority::envelope(const QString& body, int status) {
    return {status,
            ("<?xml version='1.0' encoding='UTF-8'?><s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'>"
             "<s:Body>" +
             body + "</s:Body></s:Envelope>")
                .toUtf8(),
            "text/xml; charset=utf-8"};
}

LocalWebServer::Response TaxAuthority::fault(const QString& text) {
    return envelope("<s:Fault><faultcode>s:Server</faultcode><faultstring>" + text + "</faultstring></s:Fault>", 500);
}

LocalWebServer::Response TaxAuthority::loginCms(const LocalWebServer::Request& request) {
    const QString cms =
        textsOf(request.body)[kSoapBody + '/' + kLoginNamespace + "loginCms/" + kLoginNamespace + "in0"];
    const auto asked = textsOf(verifiedContent(QByteArray::fromBase64(cms.toLatin1()), server.certificateFile()));
    if (asked.isEmpty() || !request.headers.contains("soapaction"))
        return fault("Firma inválida o algoritmo no soportado");
    const auto moment = [&](const QString& name) {
        return QDateTime::fromString(asked["/loginTicketRequest/header/" + name], Qt::ISODate);
    };
    const QDateTime now = QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600);
    if (asked["/loginTicketRequest/service"] != "ws_sr_padron_a5" || !moment("generationTime").isValid() ||
        now < moment("generationTime") || moment("expirationTime") < now)
        return fault("Solicitud inválida");

    ++ticketsGranted;
    const QString ticket =
        QString("<?xml version='1.0' encoding='UTF-8'?>\n<loginTicketResponse version='1.0'>\n<header><expirationTime>"
                "%1</expirationTime></header>\n<credentials><token>%2</token><sign>%3</sign></credentials>"
                "</loginTicketResponse>")
            .arg(now.addSecs(ticketSeconds).toString(Qt::ISODateWithMs), kToken, kSign);
    return envelope("<loginCmsResponse xmlns='http://wsaa.view.sua.dvadac.desein.afip.gov'><loginCmsReturn>" +
                    ticket.toHtmlEscaped() + "</loginCmsReturn></loginCmsResponse>");
}

LocalWebServer::Response TaxAuthority::getPersona(const LocalWebServer::Request& request) {
    if (request.target.endsWith("?wsdl"))
        return {.body = "<w:definitions xmlns:w='http://schemas.xmlsoap.org/wsdl/'/>", .contentType = "text/xml"};
    const auto asked = textsOf(request.body);
    if (asked[kGetPersona + "token"] != kToken || asked[kGetPersona + "sign"] != kSign)
        return fault("Token inválido");
    lastQuery = asked[kGetPersona + "cuitRepresentada"] + '>' + asked[kGetPersona + "idPersona"];
    return envelope("<n:getPersonaResponse xmlns:n='http://a5.soap.ws.server.puc.sr/'><personaReturn>" + person +
                    "</personaReturn></n:getPersonaResponse>");
}
