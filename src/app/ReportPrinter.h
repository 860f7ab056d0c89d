#pragma once

#include "platform/forms/Messages.h"
#include "platform/reports/Document.h"

#include <QStringList>

/// Prints report templates (see reports/README.md). A screen keeps one, and what is set on it lasts from run to run.
///
///     m_printer.destination = ReportPrinter::Destination::Printer;
///     m_printer.Reporte("RP_FAENA.RPT", {}, sql::format("{X_KQ_TROPA.IdPlanillaMatanza}=?", sheet),
///     gState().CadenaODBC);
class ReportPrinter {
public:
    enum class Destination { Preview, Printer };

    Destination destination = Destination::Preview;
    int copies = 1;

    /// Runs a report, and gives whether it was shown or printed; when not, the operator has been told why.
    ///
    /// `NombreRep` is a full path or a name in the program folder, where ".rpt" may be left out. `Orden`, `Formula`
    /// and `TituloParametro` are the sort fields, the selection and the formulas of `reports::Request`; the two lists
    /// replace only as many entries as they hold. `gConnString` is the logon, "DSN=database; UID=user; PWD=password";
    /// with a blank one the report is read as the screens read.
    bool Reporte(const QString& NombreRep, const QStringList& Orden, const QString& Formula, const QString& gConnString,
                 const QStringList& TituloParametro = {});

    /// Sets further formulas for the coming runs, the first of them at position `PosInicial`.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void PrnOtrasFormulas(const QStringList& Formulas, int PosInicial);

private:
    QStringList m_sortFields;
    QStringList m_formulas;
};

class Error;

/// The box in which a report that could not be made or printed tells why: Retry runs it again, Ignore and Abort leave
/// it.
Answer showReportError(const Error& error);

/// Stands in for the preview window and the printer: while one exists, every finished report goes to it.
class ReportSeam {
public:
    ReportSeam();
    virtual ~ReportSeam();
    Q_DISABLE_COPY_MOVE(ReportSeam)

    virtual void receive(const reports::Document& document, ReportPrinter::Destination destination, int copies) = 0;

private:
    ReportSeam* m_outer;
};
