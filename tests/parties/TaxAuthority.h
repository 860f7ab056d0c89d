#pragma once

#include "support/LocalWebServer.h"

#include <QDateTime>

/// The tax authority's two services on one local HTTPS server. It grants a ticket only for a timely request signed
/// by the holder of its own certificate, and tells of `person` only for that ticket.
class TaxAuthority {
public:
    static constexpr const char* kLogin = "/ws/services/LoginCms";
    static constexpr const char* kRegister = "/sr-padron/webservices/personaServiceA5";
    static constexpr const char* kToken = "VG9rZW4gc2VjcmV0bw==";

    TaxAuthority();

    /// "127.0.0.1:port"
    QString host() const;
    /// Puts back the services that a test has replaced with `server.on`.
    void serve();
    static LocalWebServer::Response envelope(const QString& body, int status = 200);
    static LocalWebServer::Response fault(const QString& text);

    LocalWebServer server{LocalWebServer::Scheme::Https};
    /// What stands inside `personaReturn`.
    QString person;
    int ticketSeconds = 12 * 3600;
    int ticketsGranted = 0;
    /// "represented>sought" of the last query.
    QString lastQuery;

private:
    LocalWebServer::Response loginCms(const LocalWebServer::Request& request);
    LocalWebServer::Response getPersona(const LocalWebServer::Request& request);
};
