#include "packing/BoxStore.h"

#include "app/Logs.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"

namespace packing {
namespace {

Currency limitOf(const QString& key, Currency fallback) {
    Currency limit;
    ignoringErrors("limitOf", [&] { limit = Utilidades::ANumero(Cfg(key)); });
    return limit == 0 ? fallback : limit;
}

std::vector<Box> boxesWhere(const QString& condition) {
    std::vector<Box> found;
    for (const Recordset& row : gBase().AbrirRecordset(
             "SELECT b.*, (SELECT MIN(a.Descripcion) FROM X_KR_ARTICULOS a WHERE LTRIM(a.IdArticulo) = "
             "LTRIM(b.idArticulo)) AS Descripcion FROM X_KQ_TROPA_EMPAQUE b WHERE " +
             condition + " ORDER BY b.SECUENCIA, b.id")) {
        const auto text = [&](const char* column) { return row[QString(column)].toText(); };
        found.push_back({row["id"].toInt(), text("SECUENCIA"), text("idArticulo").trimmed(), text("Descripcion"),
                         text("KG"), text("IDTROPA"), text("IDPLANILLA"), text("TC"), text("IdComprobante"),
                         text("FechaElaboracion"), text("FechaAlta"), text("observaciones"), text("Bultos"),
                         LoadedRecord(row)});
    }
    return found;
}

/// What the station decides a box's changes by: what the grid shows of it but its dates, and whether it has left the
/// plant.
constexpr const char* kDecisive[] = {"idpreparacion", "SECUENCIA", "idArticulo",    "KG",           "Bultos", "IDTROPA",
                                     "IDPLANILLA",    "TC",        "IdComprobante", "observaciones"};

/// The box, as long as it holds what was read of it.
QString unchangedBox(const Box& box) {
    QStringList conditions{sql::format("id = ?", box.id)};
    for (const char* column : kDecisive)
        conditions << holdsExactly(column, box.loaded.value(column));
    return conditions.join(" AND ");
}

/// A statement on a box that wrote nothing, with why.
struct Refused {
    QString statement;
    Error why;
};

/// Nothing is written over another station's change, nor to a box that it has deleted.
void writeUnlessChanged(const Box& box, const QString& statement) {
    if (gBase().execute(statement) > 0)
        return;
    if (!gBase().query(sql::format("SELECT id FROM X_KQ_TROPA_EMPAQUE WHERE id = ?", box.id)).Eof()) {
        throw Refused{statement, Error(errors::kOutOfRange,
                                       QString("Otra estación modificó la caja %1 desde que usted la cargó. Vuelva a "
                                               "cargar la orden para verla como está.")
                                           .arg(box.id))};
    }
    throw Refused{statement, Error(errors::kOutOfRange, QString("La caja %1 ya no existe").arg(box.id))};
}

/// A refused write is a failed batch, recorded as any other once `step`, with whatever transaction it holds, is over.
template <class Step>
void recordingRefusals(Step step) {
    try {
        step();
    } catch (const Refused& refused) {
        RegistraErrorSQL(refused.statement, "Cajas", native::kRaised, refused.why.description());
        throw refused.why;
    }
}

void update(const Box& box, const ListaCampos& columns) {
    writeUnlessChanged(box, ArmaSentenciaSQL(columns, "X_KQ_TROPA_EMPAQUE", unchangedBox(box)));
}

void remove(const Box& box) {
    writeUnlessChanged(box, "DELETE FROM X_KQ_TROPA_EMPAQUE WHERE " + unchangedBox(box));
}

ListaCampos& productAndRemarks(ListaCampos& columns, const QString& article, const QString& remarks) {
    return columns.addVerbatim("IDARTICULO", storedArticleCode(article)).addVerbatim("OBSERVACIONES", remarks);
}

/// The identity is read in the insert's own batch, since another batch is another scope. Oracle has no such batch.
Value insertAndIdentify(const QString& insert, int order, int sequence) {
    if (gBase().isOracle()) {
        gBase().execute(insert);
        return gBase().maximum("X_KQ_TROPA_EMPAQUE", "id",
                               sql::format("idpreparacion = ? AND SECUENCIA = ?", order, sequence));
    }
    const SqlOutcome outcome = gBase().EjecutaConsultaSQL(insert + "; SELECT SCOPE_IDENTITY() AS id");
    if (!outcome)
        throw DatabaseError(outcome.errors);
    return outcome.rows.isOpen() && !outcome.rows.Eof() ? outcome.rows[0] : Value();
}

} // namespace

WeightLimits WeightLimits::configured() {
    const WeightLimits usual;
    return {limitOf("Romaneo_PesoMinimoValido", usual.PesoMinimo),
            limitOf("Romaneo_PesoMaximoValido", usual.PesoMaximo)};
}

QStringList WeightLimits::objections(Currency kilos) const {
    QStringList found;
    if (kilos < PesoMinimo)
        found << "El kilaje ingresado es menor al minimo permitido!";
    if (kilos > PesoMaximo)
        found << "El kilaje ingresado es mayor al maximo permitido!";
    return found;
}

std::vector<Box> boxesOf(int order) {
    return boxesWhere(sql::format("b.idpreparacion = ?", order));
}

std::optional<Box> findBox(int id) {
    const std::vector<Box> found = boxesWhere(sql::format("b.id = ?", id));
    return found.empty() ? std::nullopt : std::optional(found.front());
}

int UltimaSecuencia(int order) {
    const Recordset highest = gBase().query(
        sql::format("SELECT MAX(SECUENCIA) AS secuencia FROM X_KQ_TROPA_EMPAQUE WHERE idpreparacion = ?", order));
    return Value(highest[0].toInteger() + 1).toInt();
}

int addBox(const NewBox& box) {
    const QDateTime now = FechaServidor();
    Transaction transaction = gBase().transaction();
    // Of two stations that weigh a box of the order at once, the second waits and takes the next sequence.
    const int sequence =
        Value(gBase()
                  .highestForUpdate("X_KQ_TROPA_EMPAQUE", "SECUENCIA", sql::format("idpreparacion = ?", box.order))
                  .toInteger() +
              1)
            .toInt();
    const QString insert = sql::format(
        "INSERT INTO X_KQ_TROPA_EMPAQUE (IDPLANILLA, IDTROPA, ORDEN, KG, idArticulo, SECUENCIA, FechaElaboracion, "
        "FechaAlta, ClaveRomaneo, idpreparacion, Bultos, congelado, alvacio) VALUES (?)",
        sql::list({box.sheet, box.lot, 0, box.kilos, storedArticleCode(box.article), sequence, now.date(), now,
                   box.ClaveRomaneo, box.order, box.pieces, box.frozen, box.vacuum}));
    const Value id = insertAndIdentify(insert, box.order, sequence);
    if (id.isNull())
        throw Error(errors::kInternal, "No se pudo obtener el ID ");
    transaction.commit();
    return id.toInt();
}

void reweighBox(const Box& box, Currency kilos, int pieces) {
    recordingRefusals([&] { update(box, ListaCampos().addVerbatim("KG", kilos).addVerbatim("BULTOS", pieces)); });
}

void correctBox(const Box& box, const QString& article, const QString& remarks, std::optional<Currency> kilos) {
    ListaCampos columns;
    productAndRemarks(columns, article, remarks);
    if (kilos)
        columns.addVerbatim("KG", *kilos);
    recordingRefusals([&] { update(box, columns); });
}

void deleteBox(const Box& box) {
    recordingRefusals([&] { remove(box); });
}

void rewriteBoxes(const std::vector<EditedBox>& kept, const std::vector<Box>& dropped) {
    recordingRefusals([&] {
        Transaction transaction = gBase().transaction();
        for (const EditedBox& edited : kept) {
            ListaCampos columns;
            columns.addVerbatim("SECUENCIA", edited.sequence).addVerbatim("KG", edited.kilos);
            columns.addVerbatim("BULTOS", edited.pieces ? Value(*edited.pieces) : Value());
            update(edited.box, productAndRemarks(columns, edited.article, edited.remarks));
        }
        for (const Box& box : dropped)
            remove(box);
        transaction.commit();
    });
}

void ModificaFinalizacion(QDate day) {
    gBase().execute(
        sql::format("UPDATE X_KQ_TROPA SET FECHAHORAFINMENUDENCIA = ? WHERE fechahoraalta >= ? AND fechahoraalta < ?",
                    FechaServidor(), day, day.addDays(1)));
}

} // namespace packing
