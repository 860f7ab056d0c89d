#include "packing/Labels.h"

#include "app/ProgramState.h"
#include "app/ReportPrinter.h"
#include "app/ReportRows.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/forms/Step.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"

namespace packing {
namespace {

constexpr auto kBoxTemplate = "X_KQ_ETIQUETA_EMPAQUESEC";
constexpr auto kPieceTemplate = "X_KQ_ETIQUETA_EMPAQUEPRI";
constexpr auto kWorkRowKind = "EMPAQUE PRIMARIA";
constexpr int kLongestCutName = 100;

/// The printer keeps its formulas from run to run, so both are always given.
void print(ReportPrinter& printer, const QString& name, const std::optional<QString>& variant, const QString& selection,
           const QStringList& formulas = {"", ""}) {
    printer.Reporte(name + (variant ? '_' + *variant : QString()) + ".RPT", {}, selection, gState().CadenaODBC,
                    formulas);
}

bool isCut(const LabelRun& run, const QString& code) {
    return sameText(run.cut.code(), code);
}

QString selectionOf(const LabelRun& run) {
    const QString order = QString::number(run.order);
    return run.ovine ? sql::format("{X_KQ_TROPA_STOCK.nroremito}=? AND {X_KQ_TROPA_STOCK.TC}='EMP'", order)
                     : sql::format("{X_KQ_TROPA_STOCK.clasif4}=? AND {X_KQ_TROPA_STOCK.IDTROPA}=?", order, run.lot);
}

/// The article keeps the label's holder line as "chilled/vacuum-packed", and the frozen one in a column of its own.
QString holderText(const LabelRun& run) {
    const QString text = gBase().DatosTabla("X_KR_ARTICULOS", run.cut.article(),
                                            run.frozen ? "CodigoArtProveedor" : "DescripAbrev", "IDARTICULO");
    return (run.vacuum && !run.frozen ? text.mid(text.indexOf(u'/') + 1) : text).trimmed();
}

/// One row, and so one label, for each piece.
void writeWorkRows(const LabelRun& run) {
    const QString order = QString::number(run.order);
    ListaCampos row;
    row.addVerbatim("idTropa", run.lot)
        .addVerbatim("usuario", QString(UtilSistema::NombreEquipo() + '|' + UsuarioLogeado()))
        .addVerbatim("clasif4", order)
        .addVerbatim("clasif", run.made.toString(Qt::ISODate))
        .addVerbatim("col2", run.vacuum)
        .addVerbatim("col3", run.frozen)
        .addVerbatim("clasif2", run.cut.name().left(kLongestCutName))
        .addVerbatim("Clasif3", QDate::currentDate().toString(Qt::ISODate))
        .addVerbatim("Pagina", run.pieces)
        .addVerbatim("Tipo", kWorkRowKind);
    replaceReportRows(sql::format("idTropa = ? AND clasif4 = ? AND Tipo = ?", run.lot, order, kWorkRowKind),
                      std::vector(static_cast<size_t>(run.pieces), row));
}

} // namespace

void printBoxLabel(ReportPrinter& printer, int id, const std::optional<QString>& ovineProduct) {
    print(printer, kBoxTemplate, ovineProduct, sql::format("{X_KQ_TROPA_ROMANEO.id}=?", id));
}

void markQuarters(const LabelRun& run) {
    // Each quarter's list grows in the statement itself, so that a label printed at another station meanwhile stays.
    const QString code = run.cut.labelCode();
    gBase().execute(sql::format(
        "UPDATE X_KQ_TROPA_CUARTEODESP SET CONGELADO = ?, ALVACIO = ?, FechaEmpaque = ?, Etiquetas = CASE WHEN "
        "Etiquetas IS NULL OR Etiquetas = '' THEN ? ELSE CONCAT(Etiquetas, ' , ', ?) END WHERE IDCOMPROBANTE = ? AND "
        "TC = 'EMP'",
        run.frozen, run.vacuum, QDate::currentDate(), code, code, QString::number(run.order)));
}

int copiesOf(const LabelRun& run) {
    if (isCut(run, kSixCuts))
        return 6;
    return isCut(run, kThreeCuts) ? 1 : run.pieces;
}

void printPrimaryLabels(ReportPrinter& printer, const LabelRun& run) {
    if (isCut(run, kSixCuts)) {
        print(printer, kPieceTemplate, kSixCuts, selectionOf(run));
    } else if (isCut(run, kThreeCuts)) {
        for (const char* quarter : kOvineQuarters)
            print(printer, kPieceTemplate, quarter, selectionOf(run));
    } else if (tellingErrors([&] { writeWorkRows(run); })) {
        print(printer, kPieceTemplate, {}, selectionOf(run),
              {sql::format("NOMBREREP=?", run.cut.name()), sql::format("TITULARCUIT=?", holderText(run))});
    }
}

} // namespace packing
