#pragma once

// As much of XML and SOAP 1.1 as the tax authority's services need.

#include "platform/os/Http.h"
#include "platform/text/Error.h"

#include <vector>

namespace afip {

/// An element, by its local name.
struct Element {
    QString name;
    QString text;
    std::vector<Element> children;

    /// The first child of that name; an empty element when there is none, so that paths can be chained.
    const Element& operator[](const char* child) const;
    bool exists() const { return !name.isEmpty(); }
};

/// The root; an empty element for anything that is not well-formed XML.
Element parseXml(const QString& document);

/// For a reply that is not what the protocol says.
Error invalidReply();

struct SoapCall {
    QString address;
    QString xmlNamespace;
    QString operation;
    std::vector<std::pair<QString, QString>> parameters;
    /// Whether the parameters are in the operation's namespace too.
    bool qualified = false;
};

/// The operation's response element. A fault throws with the service's own text.
Element invoke(const SoapCall& call, os::http::Options options);

/// An error that carries a text of the service, cut to what a message box can show.
Error serviceError(const QString& text);

} // namespace afip
