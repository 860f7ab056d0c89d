#include "packing/WeighingSheet.h"

#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ReportRows.h"
#include "db/DB_Dll.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"

namespace packing {
namespace {

constexpr size_t kWeightsPerLine = 10;

struct SheetLine {
    QString article;
    int lot = 0;
    int sheet = 0;
    std::vector<Currency> weights = {};

    bool hasRoomFor(const SheetLine& piece) const {
        return weights.size() < kWeightsPerLine && sameCode(article, piece.article) && lot == piece.lot &&
               sheet == piece.sheet;
    }
};

/// The suffix keeps these rows from being deleted with those of the workstation's other reports.
QString workRowKey() {
    return gState().ClaveSesion + "_X";
}

std::vector<SheetLine> linesOf(int order, bool secondary) {
    const QString pieces =
        secondary ? sql::format("SELECT IDARTICULO, IDTROPA, IDPLANILLA, KG FROM X_KQ_TROPA_EMPAQUE WHERE "
                                "IdPreparacion = ? ORDER BY LTRIM(IDARTICULO), IDTROPA, IDPLANILLA, id",
                                order)
                  : sql::format("SELECT IDARTICULO, 0 AS Tropa, 0 AS Planilla, KG FROM X_KQ_TROPA_CUARTEODESP WHERE "
                                "IDCOMPROBANTE = ? ORDER BY LTRIM(IDARTICULO), ID",
                                QString::number(order));
    std::vector<SheetLine> lines;
    for (const Recordset& row : gBase().query(pieces)) {
        SheetLine piece{row[0].toText(), row[1].toInt(), row[2].toInt()};
        if (lines.empty() || !lines.back().hasRoomFor(piece))
            lines.push_back(std::move(piece));
        lines.back().weights.push_back(row[3].toCurrency());
    }
    return lines;
}

ListaCampos workRowOf(const SheetLine& line, int order, bool secondary) {
    ListaCampos columns;
    columns.addVerbatim("USUARIO", workRowKey())
        .addVerbatim("corral", secondary ? QString("") : QString::number(order))
        .addVerbatim("secuencia", secondary ? order : 0)
        .addVerbatim("usuarioPlanilla", 0)
        .addVerbatim("IDTROPA", line.lot)
        .addVerbatim("IDPLANILLA", line.sheet)
        .addVerbatim("IDARTICULO", line.article);
    int count = 0;
    Currency kilos;
    for (const Currency weight : line.weights) {
        columns.addVerbatim("COL" + QString::number(++count), weight);
        kilos += weight;
    }
    // Whatever their names suggest.
    columns.addVerbatim("COL13", count).addVerbatim("BULTOS", kilos);
    return columns;
}

} // namespace

void ArmarRomaneoEmpaque(int order, bool secondary) {
    std::vector<ListaCampos> rows;
    for (const SheetLine& line : linesOf(order, secondary))
        rows.push_back(workRowOf(line, order, secondary));
    replaceReportRows(sql::format("USUARIO = ?", workRowKey()), rows);
}

void showWeighingSheet(ReportPrinter& printer, int order, bool secondary) {
    if (!tellingErrors([&] { ArmarRomaneoEmpaque(order, secondary); }, Icon::Critical, "Error"))
        return;
    const QString ofOrder = secondary ? sql::format("{X_KQ_TROPA_AUX.secuencia}= ?", order)
                                      : sql::format("{X_KQ_TROPA_AUX.corral}= ?", QString::number(order));
    printer.destination = ReportPrinter::Destination::Preview;
    printer.Reporte(secondary ? "RP_TROPA_EMPAQUE_S.RPT" : "RP_TROPA_EMPAQUE.RPT", {},
                    ofOrder + sql::format(" AND {X_KQ_TROPA_AUX.Usuario}=?", workRowKey()), gState().CadenaODBC,
                    {sql::format("ORDEN=?", QString::number(order)), ""});
}

} // namespace packing
