#include "weighing/WeighingRecords.h"

#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ReportRows.h"
#include "platform/forms/Utilidades.h"
#include "weighing/RecordRows.h"
#include "weighing/WeighedLot.h"

namespace {

void refuse(const QString& reason) {
    showMessage(reason, Icon::Critical, "Aviso");
}

/// Stops at the first template that fails.
void print(const WeighedLot& lot, std::vector<ListaCampos> rows, const QStringList& templates) {
    replaceOwnReportRows(std::move(rows));
    ReportPrinter printer;
    printer.destination = ReportPrinter::Destination::Printer;
    for (const QString& name : templates) {
        if (!printer.Reporte(name, {}, ownReportRows(), gState().CadenaODBC, lotFormulas(lot)))
            return;
    }
}

} // namespace

void ImprimirRomaneoPlaya(qint64 lot, qint64 sheet) {
    if (sheet == 0)
        return refuse("La tropa seleccionada no tiene planilla de matanza asignada");
    runStep(shownAs("ImprimirRomaneoPlaya"), [&] {
        const WeighedLot weighed = readWeighedLot(lot, sheet);
        if (weighed.record.Eof())
            refuse(QString("No existe la tropa %1 en la planilla %2").arg(lot).arg(sheet));
        else if (weighed.isBovine())
            print(weighed, carcassRows(weighed), {"RP_ROMANEO_PLAYA.RPT"});
        else
            print(weighed, rowsOfFive(weighed), {"RP_ROMANEO_PLAYA_O.RPT"});
    });
}

void ImprimirRomaneoInterno(qint64 lot, qint64 sheet) {
    if (lot == 0)
        return refuse("Seleccione una tropa!");
    runStep(shownAs("ImprimirRomaneoInterno"), [&] {
        const WeighedLot weighed = readWeighedLot(lot, sheet);
        print(weighed, carcassRows(weighed), {"RP_ROMANEO_INTERNO.RPT", "RP_ROMANEO_INTERNO_TPF.RPT"});
    });
}
