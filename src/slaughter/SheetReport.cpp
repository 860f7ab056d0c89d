#include "slaughter/SheetReport.h"

#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ReportRows.h"
#include "db/DB_Dll.h"
#include "platform/text/Regional.h"
#include "slaughter/SheetStore.h"

namespace sheets {

namespace {

/// A row for each line of head counts. Only a lot's first one has the lot's own data, so that it is added up once.
void addRows(std::vector<ListaCampos>& rows, const Recordset& lot) {
    HeadCounts lines = readHeadCounts(lot["DetalleIngreso"].toText());
    if (lines.empty())
        lines.emplace_back();
    for (const HeadCount& line : lines) {
        ListaCampos& row = rows.emplace_back();
        row.addVerbatim("IDPLANILLA", lot["IdPlanillaMatanza"])
            .addVerbatim("IDTROPA", lot["IdTropa"])
            .addVerbatim("secuencia", rows.size())
            .addVerbatim("IDARTICULO", line.category.toUpper())
            .addVerbatim("COL1", line.headsReceived())
            .addVerbatim("COL2", line.headsForSlaughter());
        if (&line == &lines.front())
            row.addVerbatim("COL3", lot["kgVivos"])
                .addVerbatim("COL4", lot["Remanente"])
                .addVerbatim("COL13", lot["ID"]);
    }
}

} // namespace

void printInternal(const Sheet& sheet) {
    std::vector<ListaCampos> rows;
    for (const Recordset& lot : gBase().query(sql::format(
             "SELECT * FROM X_KQ_TROPA WHERE IdPlanillaMatanza = ? ORDER BY OrdenPlanilla, ID", sheet.number)))
        addRows(rows, lot);
    replaceOwnReportRows(std::move(rows));
    ReportPrinter().Reporte("RP_FAENA.RPT", {}, ownReportRows(), gState().CadenaODBC,
                            {sql::format("PLANILLA=?", QString::number(sheet.number)),
                             sql::format("FECHA=?", regional::formatDate(sheet.day)),
                             sql::format("AUTOR=?", sheet.user)});
}

} // namespace sheets
