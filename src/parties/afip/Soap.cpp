#include "parties/afip/Soap.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace afip {

namespace {

constexpr auto kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr int kDeepestElement = 32;
constexpr int kLongestServiceText = 250;
constexpr int kHttpOk = 200;

/// The reader stands on the element's start tag.
Element readElement(QXmlStreamReader& reader, int depth) {
    Element element{reader.name().toString(), {}, {}};
    if (depth > kDeepestElement)
        reader.raiseError();
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement())
            element.children.push_back(readElement(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    element.text = element.text.trimmed();
    return element;
}

QByteArray envelopeOf(const SoapCall& call) {
    QByteArray envelope;
    QXmlStreamWriter xml(&envelope);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNamespace, "soapenv");
    xml.writeNamespace(call.xmlNamespace, "ws");
    xml.writeStartElement(kEnvelopeNamespace, "Envelope");
    xml.writeStartElement(kEnvelopeNamespace, "Body");
    xml.writeStartElement(call.xmlNamespace, call.operation);
    for (const auto& [name, value] : call.parameters)
        xml.writeTextElement(call.qualified ? call.xmlNamespace : QString(), name, value);
    xml.writeEndDocument();
    return envelope;
}

} // namespace

const Element& Element::operator[](const char* child) const {
    static const Element none;
    const auto found = std::ranges::find(children, QString(child), &Element::name);
    return found == children.end() ? none : *found;
}

Element parseXml(const QString& document) {
    QXmlStreamReader reader(document);
    // SOAP allows no document type, and one could declare entities that grow without bound.
    while (!reader.atEnd() && !reader.isStartElement() && !reader.isDTD())
        reader.readNext();
    if (!reader.isStartElement())
        return {};
    Element root = readElement(reader, 0);
    return reader.hasError() ? Element() : std::move(root);
}

Error invalidReply() {
    return {os::http::kInvalidReply, "El servicio de AFIP dio una respuesta no válida"};
}

Error serviceError(const QString& text) {
    const QString shown = text.simplified().left(kLongestServiceText);
    return shown.isEmpty() ? invalidReply() : Error(os::http::kInvalidReply, shown);
}

Element invoke(const SoapCall& call, os::http::Options options) {
    options.headers.emplaceBack("SOAPAction", "\"\"");
    const os::http::Reply reply = os::http::post(call.address, "text/xml; charset=utf-8", envelopeOf(call), options);
    const Element envelope = parseXml(reply.text());
    const Element& body = envelope["Body"];
    if (const Element& fault = body["Fault"]; fault.exists())
        throw serviceError(fault["faultstring"].text);
    if (reply.status != kHttpOk || body.children.empty() || body.children.front().name != call.operation + "Response")
        throw invalidReply();
    return body.children.front();
}

} // namespace afip
