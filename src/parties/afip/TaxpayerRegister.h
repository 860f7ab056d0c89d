#pragma once

#include "parties/afip/AccessTicket.h"

namespace afip {

struct Taxpayer {
    QString Denominacion;
    QString Estado;
    QString Direccion;
    QString Localidad;
    /// The register's own number for it, or else its name.
    QString Provincia;
    QString cod_postal;
    /// "S" registered, "EX" exempt, "NI" not registered, "NA" not reached, "N" no entry.
    QString imp_iva;
    /// "S" or "N".
    QString Monotributo;
};

/// The tax authority's taxpayer register, over HTTPS and SOAP. The calls go in the order in which they stand here.
/// Every failure throws an Error whose text is fit for the operator.
class TaxpayerRegister {
public:
    static constexpr const char* kService = "ws_sr_padron_a5";

    /// The file's certificates are trusted besides the system's.
    explicit TaxpayerRegister(const QString& trustedRootsFile);

    AccessTicket Autenticar(const TicketRequest& request) const;
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void SetTicketAcceso(AccessTicket ticket) { m_ticket = std::move(ticket); }
    /// On whose behalf the register is asked.
    QString Cuit;
    /// Takes the address of the service's description, and makes sure that the service is there.
    void Conectar(const QString& descriptionAddress);
    Taxpayer Consultar(const QString& cuit) const;

private:
    os::http::Options m_options;
    AccessTicket m_ticket;
    QString m_address;
};

} // namespace afip
