#include "lots/LotStore.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

constexpr auto kTable = "X_KQ_TROPA";
constexpr auto kChangedElsewhere = "Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.";

Recordset firstLot(const QString& condition) {
    return gBase().query("SELECT TOP 1 * FROM X_KQ_TROPA with(nolock) WHERE " + condition + " ORDER BY ID");
}

QString hasId(qint64 id) {
    return sql::format("ID = ?", id);
}

QString hasDte(const QString& dte, int year) {
    // The save drops apostrophes, so the search must too.
    return sql::format("Dte = ? AND Anio = ?", Utilidades::QuitarCaracteres(dte, u"'").trimmed(), year);
}

/// Sets `columns` of the source while its remnant still waits, and fails otherwise.
QString whileRemnantWaits(const QString& columns, qint64 sourceId) {
    return "UPDATE X_KQ_TROPA SET " + columns + " WHERE TieneRemanente = 1 AND " + hasId(sourceId) +
           "\rIF @@ROWCOUNT = 0 RAISERROR(" +
           sql::literal(QString("Otra estación ya ingresó o descartó el remanente de esta tropa. Vuelva a cargarla.")) +
           ", 16, 1)";
}

QString weighingsOf(const Lot& lot) {
    return sql::format(" FROM X_KQ_TROPA_ROMANEO WHERE idTropa = ? AND idPlanilla = ?", lot.number, lot.sheet);
}

} // namespace

Recordset findById(qint64 id) {
    return firstLot(hasId(id));
}

Recordset findByDte(const QString& dte, int year) {
    return firstLot(hasDte(dte, year));
}

Recordset findByNumber(int number, const QString& dte, int year) {
    return firstLot(sql::format("IdTropa = ? AND ", number) + hasDte(dte, year));
}

QString insertStatement(const ListaCampos& columns) {
    return ArmaSentenciaSQL(columns, kTable);
}

QString updateStatement(qint64 id, const ListaCampos& columns) {
    return ArmaSentenciaSQL(columns, kTable, hasId(id));
}

QString updateStatement(qint64 id, const ListaCampos& columns, const LoadedRecord& loaded) {
    return ArmaSentenciaSQL(columns, kTable, hasId(id), loaded, kChangedElsewhere);
}

BatchOutcome storeAmount(qint64 id, const QString& column, Currency amount, LoadedRecord& loaded, bool quietly) {
    const ListaCampos columns = ListaCampos().AgregaCampo(column, amount);
    const BatchOutcome outcome =
        GActualizarDatoScript({updateStatement(id, columns, loaded)}, {.MuestraMensaje = !quietly});
    if (!outcome.HuboError)
        loaded.storedHere(column, amount);
    return outcome;
}

void fillMissingYears() {
    std::ignore = gBase().EjecutaConsultaSQL("UPDATE X_KQ_TROPA SET ANIO=YEAR(FECHADTE) WHERE ANIO IS NULL");
}

bool remove(const Lot& lot, const LoadedRecord& loaded) {
    // A remnant's heads must not be lost between its deletion and its source. Another workstation may have changed
    // the lot, or put it on a sheet, while this one waited for the confirmation.
    Batch batch{loadedDeletion(kTable, "ISNULL(IdPlanillaMatanza, 0) <= 0 AND " + hasId(lot.id), loaded,
                               "La tropa ya no existe, fue asignada a una planilla de matanza o la modificó otra "
                               "estación desde que usted la cargó.")};
    if (lot.remnantOfSheet > 0)
        batch << sql::format(
            "UPDATE X_KQ_TROPA SET TieneRemanente = 1 WHERE IdTropa = ? AND Dte = ? AND IdPlanillaMatanza = ?",
            lot.number, lot.dte, lot.remnantOfSheet);
    return !GActualizarDatoScript(batch).HuboError;
}

bool anyRemnantWaits() {
    return !gBase().query("SELECT TOP 1 ID FROM X_KQ_TROPA WHERE TieneRemanente = 1").Eof();
}

LookupRequest waitingRemnants() {
    return {.Sql = "SELECT ID,IdTropa,Anio,Dte FROM X_KQ_TROPA where (TieneRemanente=1) ", .CampoDevuelto = "ID"};
}

QString remnantTaken(qint64 sourceId) {
    // Two stations may have loaded the same waiting remnant: the second save would enter its heads and hides again.
    return whileRemnantWaits("TieneRemanente = 0", sourceId);
}

bool discardRemnant(qint64 sourceId) {
    // Once another station has entered the remnant, the source's weighing may have been closed since.
    return !GActualizarDatoScript(
                {whileRemnantWaits("TieneRemanente = 0, Remanente = 0, fechahorafinromaneo = NULL", sourceId)})
                .HuboError;
}

std::optional<SheetHeader> sheetHeader(qint64 sheet) {
    const Recordset row =
        gBase().AbrirRecordset(sql::format("SELECT * FROM X_KQ_TROPA_PLANILLA WHERE IDPLANILLAMATANZA = ?", sheet));
    if (row.Eof())
        return std::nullopt;
    return SheetHeader{row["fechahora"].toText().trimmed(), row["Usuario"].toText().trimmed()};
}

std::optional<Currency> slaughteredKilos(const Lot& lot) {
    const Recordset sums =
        gBase().AbrirRecordset("SELECT COUNT(*) AS reses, SUM(kgD) AS kgD, SUM(kgI) AS kgI" + weighingsOf(lot));
    if (sums["reses"].toInteger() == 0)
        return std::nullopt;
    return sums["kgD"].toCurrency() + sums["kgI"].toCurrency();
}

WeighedByCategory weighedCarcasses(const Lot& lot) {
    WeighedByCategory weighed;
    for (const Recordset& row :
         gBase().query("SELECT categoria, COUNT(secuencia) AS cant" + weighingsOf(lot) + " GROUP BY categoria"))
        weighed[categoryKey(row["categoria"].toText())] += row["cant"].toCurrency();
    return weighed;
}

} // namespace lots
