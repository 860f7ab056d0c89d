#include "weighing/WeighingRecords.h"

#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ReportRows.h"
#include "platform/forms/Utilidades.h"
#include "weighing/RecordRows.h"
#include "weighing/WeighedLot.h"

#include <optional>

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

/// A record of a lot that is not on file would be a blank form that looks like a printed one.
std::optional<WeighedLot> readExisting(qint64 lot, qint64 sheet) {
    WeighedLot weighed = readWeighedLot(lot, sheet);
    if (!weighed.record.Eof())
        return weighed;
    refuse(sheet == 0 ? QString("No existe la tropa %1 sin planilla").arg(lot)
                      : QString("No existe la tropa %1 en la planilla %2").arg(lot).arg(sheet));
    return std::nullopt;
}

} // namespace

void ImprimirRomaneoPlaya(qint64 lot, qint64 sheet) {
    if (sheet == 0)
        return refuse("La tropa seleccionada no tiene planilla de matanza asignada");
    runStep(shownAs("ImprimirRomaneoPlaya"), [&] {
        const std::optional<WeighedLot> weighed = readExisting(lot, sheet);
        if (weighed && weighed->isBovine())
            print(*weighed, carcassRows(*weighed), {"RP_ROMANEO_PLAYA.RPT"});
        else if (weighed)
            print(*weighed, rowsOfFive(*weighed), {"RP_ROMANEO_PLAYA_O.RPT"});
    });
}

void ImprimirRomaneoInterno(qint64 lot, qint64 sheet) {
    if (lot == 0)
        return refuse("Seleccione una tropa!");
    runStep(shownAs("ImprimirRomaneoInterno"), [&] {
        if (const std::optional<WeighedLot> weighed = readExisting(lot, sheet))
            print(*weighed, carcassRows(*weighed), {"RP_ROMANEO_INTERNO.RPT", "RP_ROMANEO_INTERNO_TPF.RPT"});
    });
}
