#include "parties/afip/TaxpayerRegister.h"

#include "parties/afip/Soap.h"

namespace afip {

namespace {

constexpr auto kNamespace = "http://a5.soap.ws.server.puc.sr/";
/// The operator waits at a screen that takes no keys meanwhile.
constexpr std::chrono::seconds kTimeout(20);
constexpr qint64 kLongestReply = qint64{1} << 20;

struct IvaTax {
    const char* idImpuesto;
    const char* status;
};

/// The register tells the IVA status by the tax in which the party is enrolled.
constexpr IvaTax kIvaTaxes[] = {{"30", "S"}, {"32", "EX"}, {"33", "NI"}, {"34", "NA"}};

QString ivaStatus(const Element& generalRegime) {
    for (const IvaTax& tax : kIvaTaxes) {
        const auto isTax = [&](const Element& entry) { return entry["idImpuesto"].text == tax.idImpuesto; };
        if (std::ranges::any_of(generalRegime.children, isTax))
            return tax.status;
    }
    return "N";
}

QString nameOf(const Element& general) {
    if (const QString& company = general["razonSocial"].text; !company.isEmpty())
        return company;
    return (general["apellido"].text + ' ' + general["nombre"].text).trimmed();
}

/// Why the register withholds some of a party's data, which it says in place of a fault.
QString objectionsTo(const Element& person) {
    QStringList objections;
    for (const char* section : {"errorConstancia", "errorRegimenGeneral", "errorMonotributo"}) {
        for (const Element& entry : person[section].children) {
            if (entry.name == "error")
                objections << entry.text;
        }
    }
    return objections.join(" / ");
}

Taxpayer readTaxpayer(const Element& person) {
    const Element& general = person["datosGenerales"];
    const Element& generalRegime = person["datosRegimenGeneral"];
    const bool simplified = person["datosMonotributo"].exists();
    const QString name = nameOf(general);
    const QString objections = objectionsTo(person);
    // Taxes that are withheld must not read as no taxes.
    if (name.isEmpty() || (!objections.isEmpty() && !generalRegime.exists() && !simplified))
        throw serviceError(objections);

    const Element& home = general["domicilioFiscal"];
    return {.Denominacion = name,
            .Estado = general["estadoClave"].text,
            .Direccion = home["direccion"].text,
            .Localidad = home["localidad"].text,
            .Provincia = home[home["idProvincia"].exists() ? "idProvincia" : "descripcionProvincia"].text,
            .cod_postal = home["codPostal"].text,
            .imp_iva = ivaStatus(generalRegime),
            .Monotributo = simplified ? "S" : "N"};
}

} // namespace

TaxpayerRegister::TaxpayerRegister(const QString& trustedRootsFile)
    : m_options{.timeout = kTimeout, .trustedRootsFile = trustedRootsFile, .maxReplyBytes = kLongestReply} {}

AccessTicket TaxpayerRegister::Autenticar(const TicketRequest& request) const {
    return obtainTicket(request, m_options);
}

void TaxpayerRegister::Conectar(const QString& descriptionAddress) {
    if (parseXml(os::http::get(descriptionAddress, m_options).text()).name != "definitions")
        throw invalidReply();
    // Not the address that the description names: the ticket goes only to the host that the site has set.
    m_address = descriptionAddress.section(u'?', 0, 0);
}

Taxpayer TaxpayerRegister::Consultar(const QString& cuit) const {
    const SoapCall call{
        .address = m_address,
        .xmlNamespace = kNamespace,
        .operation = "getPersona",
        .parameters = {
            {"token", m_ticket.token}, {"sign", m_ticket.sign}, {"cuitRepresentada", Cuit}, {"idPersona", cuit}}};
    return readTaxpayer(invoke(call, m_options)["personaReturn"]);
}

} // namespace afip
