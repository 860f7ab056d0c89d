#pragma once

#include "platform/os/Http.h"

namespace afip {

/// What the authentication service grants for some hours, and every other service asks for.
struct AccessTicket {
    QString token;
    QString sign;
};

struct TicketRequest {
    /// The name of the service that the ticket is for.
    QString service;
    QString certificateFile;
    QString keyFile;
    /// Of the authentication service.
    QString address;
};

/// The ticket that was granted before while it lasts, else a new one. The service refuses a second ticket until the
/// first has expired, so it is kept across runs, enciphered, in the program folder.
AccessTicket obtainTicket(const TicketRequest& request, const os::http::Options& options);

} // namespace afip
