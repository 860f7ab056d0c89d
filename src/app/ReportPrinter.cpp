#include "app/ReportPrinter.h"

#include "app/Settings.h"
#include "app/frmVistaPrevia.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/data/ConnectionString.h"
#include "platform/forms/Guards.h"
#include "platform/os/HeldInput.h"
#include "platform/reports/Report.h"
#include "platform/text/Codes.h"

#include <QDir>

#include <utility>

namespace {

constexpr const char* kBoxTitle = "Aviso al operador";

ReportSeam* currentSeam = nullptr;

void overwrite(QStringList& entries, const QStringList& values, qsizetype position) {
    entries.resize(std::max(entries.size(), position + values.size()));
    std::ranges::copy(values, entries.begin() + position);
}

QString templateFile(const QString& name) {
    return QDir::isAbsolutePath(name) || name.endsWith(".rpt", Qt::CaseInsensitive) ? name : name + ".rpt";
}

/// What the letterhead shows.
QStringList plantFormulas() {
    const QString cuit = Cfg("cuit").trimmed();
    return {sql::format("EMPRESA=?", Cfg("NOMBRE")), sql::format("CUIT=?", cuit.isEmpty() ? cuit : "CUIT " + cuit),
            sql::format("USUARIO=?", UsuarioLogeado())};
}

struct Logon {
    QString database;
    QString user;
    QString password;
};

/// Nothing is quoted in a logon text, so only the whole marks between its parts can be trusted.
Logon logonOf(const QString& text) {
    constexpr auto anyCase = QString::SectionCaseInsensitiveSeps;
    const QString login = text.section("; UID=", 1, -1, anyCase);
    return {text.section("; UID=", 0, 0, anyCase).section('=', 1), login.section("; PWD=", 0, 0, anyCase),
            login.section("; PWD=", 1, -1, anyCase)};
}

/// A logon other than the main connection's gets a connection of its own to the same server.
Recordset readThrough(const QString& logonText, const QString& statement) {
    DB_Dll& base = gBase();
    const Logon logon = logonOf(logonText);
    if (isBlank(logonText) || (sameText(logon.database, base.gDBName) && sameText(logon.user, base.gUsuario)))
        return base.query(statement);
    Connection own;
    own.Open({ConnectionString(base.gConnString).withDatabase(logon.database), logon.user, logon.password});
    return own.query(base.ORACLE_Dicc(base.SS_TSinonimos(statement)));
}

reports::Document prepare(const QString& name, const reports::Request& request, const QString& logon) {
    const BusyCursor busy;
    return reports::makeReport(templateFile(name), request,
                               [&](const QString& statement) { return readThrough(logon, statement); });
}

} // namespace

Answer showReportError(const Error& error) {
    return showMessage({.text = "Ha ocurrido el siguiente error: " + QString::number(error.number()) + ' ' +
                                error.description() + " ContErr% = 0",
                        .title = kBoxTitle,
                        .icon = Icon::Critical,
                        .buttons = Buttons::AbortRetryIgnore});
}

bool ReportPrinter::Reporte(const QString& NombreRep, const QStringList& Orden, const QString& Formula,
                            const QString& gConnString, const QStringList& TituloParametro) {
    overwrite(m_formulas, TituloParametro, 0);
    overwrite(m_sortFields, Orden, 0);
    bool produced = false;
    runStep(showReportError, [&] {
        // The report's statements and the printer hold the screen; the boxes and the preview take their keys.
        const os::HeldInput held;
        reports::Document document =
            prepare(NombreRep, {Formula, m_sortFields, plantFormulas() + m_formulas}, gConnString);
        if (document.pages.empty()) {
            showMessage("No hay datos para imprimir en " + document.title + ".", Icon::Information, kBoxTitle);
            return;
        }
        if (currentSeam)
            currentSeam->receive(document, destination, copies);
        else if (destination == Destination::Printer)
            printAndTell(document, copies);
        else
            frmVistaPrevia(std::move(document), copies).showModal();
        produced = true;
    });
    return produced;
}

void ReportPrinter::PrnOtrasFormulas(const QStringList& Formulas, int PosInicial) {
    if (PosInicial < 0)
        showMessage("El subíndice está fuera del intervalo", Icon::Critical, "Aviso al operador - OtrasFormulas");
    else
        overwrite(m_formulas, Formulas, PosInicial);
}

ReportSeam::ReportSeam() : m_outer(std::exchange(currentSeam, this)) {}

ReportSeam::~ReportSeam() {
    currentSeam = m_outer;
}
