#include "platform/reports/modules/PrintQueue.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace queue {
namespace {

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

constexpr int kConnectMs = 10'000;

QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

/// What the print system answered to the last request, when it refused it.
std::optional<QString> lastRefusal() {
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    return lastError();
}

QString option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

/// The printer's own note on its state, which a list of printers does not carry; empty when it has none.
QString stateMessage(http_t* http, const cups_dest_t& dest) {
    const char* address = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!address)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    const std::unique_ptr<ipp_t, IppDelete> response(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* message =
        response ? ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT) : nullptr;
    return message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
}

/// A printer that the operator set up with options of its own is named "queue/instance"; the print system knows the
/// queue, and keeps the instance's options apart.
struct Destination {
    QByteArray queue;
    QByteArray instance;
};

Destination destinationOf(const QByteArray& printer) {
    const qsizetype slash = printer.indexOf('/');
    if (slash < 0)
        return {printer, {}};
    return {printer.left(slash), printer.mid(slash + 1)};
}

} // namespace

std::optional<QString> refusal(const QByteArray& printer) {
    // A print system that does not answer would look like one without the printer.
    const std::unique_ptr<http_t, HttpClose> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr));
    if (!http)
        return QString("no se pudo conectar con el sistema de impresión");
    const Destination named = destinationOf(printer);
    const std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(
        http.get(), named.queue.constData(), named.instance.isEmpty() ? nullptr : named.instance.constData()));
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return QString("la impresora ya no existe");
        return "no se pudo consultar el sistema de impresión (" + lastError() + ')';
    }
    if (option(*dest, "printer-is-accepting-jobs") == "false") {
        // The reason that whoever stopped the queue gave, unless it is only the print system's own phrase for it.
        const QString reason = stateMessage(http.get(), *dest);
        return "la impresora no acepta trabajos" +
               (reason.isEmpty() || reason == "Rejecting Jobs" ? QString() : " (" + reason + ')');
    }
    return std::nullopt;
}

int newestJob(const QByteArray& printer) {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, destinationOf(printer).queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    if (count < 0)
        return -1;
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

std::optional<QString> jobRefusal(const QByteArray& printer, int before) {
    // Qt's own request is the last one made, so its answer is still there to be read.
    const std::optional<QString> submission = lastRefusal();
    if (before < 0) {
        if (submission)
            return "la impresora no recibió el trabajo (" + *submission + ')';
        return std::nullopt;
    }
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, destinationOf(printer).queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    if (count < 0)
        return "no se pudo consultar el sistema de impresión (" + lastError() + ')';
    const cups_job_t* job = nullptr;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id > before && (!job || jobs[i].id > job->id))
            job = &jobs[i];
    }
    std::optional<QString> reason;
    if (!job)
        reason = "la impresora no recibió el trabajo" + (submission ? " (" + *submission + ')' : QString());
    else if (job->state == IPP_JSTATE_CANCELED)
        reason = QString("el trabajo %1 fue cancelado").arg(job->id);
    else if (job->state == IPP_JSTATE_ABORTED)
        reason = QString("el trabajo %1 fue abortado").arg(job->id);
    cupsFreeJobs(count, jobs);
    return reason;
}

} // namespace queue
