#include "lots/HalfStore.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "db/DB_Dll.h"
#include "lots/Masters.h"
#include "platform/text/Codes.h"

namespace halves {

namespace {

constexpr const char* kTable = "X_KQ_TROPA_STOCK";
constexpr int kBuyerWidth = 15;

std::optional<Owner> latestLot(const QString& condition) {
    const Recordset lot = gBase().query("SELECT * FROM X_KQ_TROPA WHERE " + condition + " ORDER BY ID DESC");
    if (lot.Eof())
        return std::nullopt;
    return Owner{.number = lot["IdTropa"].toInteger(),
                 .sheet = lot["IdPlanillaMatanza"].toInteger(),
                 .dte = lot["Dte"].toText().trimmed(),
                 .buyer = lot["Comprador"].toText().trimmed(),
                 .seller = lot["Vendedor"].toText().trimmed(),
                 .year = lot["Anio"]};
}

QString belongsTo(const Owner& owner) {
    return sql::format("idTropa = ? AND ISNULL(idPlanilla, 0) = ?", owner.number, owner.sheet) +
           (owner.goesByYear() ? sql::format(" AND ISNULL(Anio, YEAR(fecha)) = ?", owner.year) : QString());
}

/// Part of every write, since the half may have been dispatched after it was listed.
QString stillInStock(const Half& half) {
    return sql::format("ID = ? AND (NroRemito IS NULL OR NroRemito = '')", half.id);
}

QString twinOf(const Owner& owner, const Half& half) {
    return sql::format("? AND secuencia = ? AND lado = ? AND ID <> ?", sql::Raw{belongsTo(owner)}, half.sequence,
                       half.side, half.id);
}

QString noTwin(const Owner& owner, const Half& half) {
    return sql::format("NOT EXISTS (SELECT 1 FROM ? WITH (UPDLOCK, HOLDLOCK) WHERE ?)", sql::Raw{kTable},
                       sql::Raw{twinOf(owner, half)});
}

/// What a save of `half` writes into its row, but for its lot.
ListaCampos columnsOf(const Half& half) {
    ListaCampos columns;
    columns.addVerbatim("secuencia", half.sequence)
        .addVerbatim("lado", half.side)
        .addVerbatim("categoria", half.category)
        .addVerbatim("kg", half.kilos)
        .addVerbatim("comprador", Utilidades::FormatoCodigo(half.buyer, kBuyerWidth))
        .addVerbatim("vendedor", half.seller.isEmpty() ? Value() : half.seller)
        .addVerbatim("fecha", half.entered);
    return columns;
}

/// The write carries its own test for a twin, under a lock: of two stations that save one half at once, the second
/// waits for the first and then writes nothing.
QString insertion(const Owner& owner, const Half& half) {
    ListaCampos columns = columnsOf(half);
    columns.addVerbatim("idTropa", owner.number).addVerbatim("idPlanilla", owner.sheet).addVerbatim("Anio", owner.year);
    return sql::format("INSERT INTO ? (?) SELECT ? WHERE ?", sql::Raw{kTable}, sql::Raw{columns.columns().join(u',')},
                       sql::Raw{columns.literals().join(u',')}, sql::Raw{noTwin(owner, half)});
}

/// The half as it was listed, whatever the boxes show now.
QString named(const Half& half) {
    return QString("La media res %1 %2")
        .arg(half.listed.value("secuencia").toInteger())
        .arg(half.listed.value("lado").toText().trimmed());
}

/// Runs the guarded write of a listed half. A refusal, which AUX_ERR records, answers false; any other failure throws.
bool written(const QString& statement) {
    const BatchOutcome outcome = GActualizarDatoScript({statement}, {.MuestraMensaje = false});
    if (outcome.HuboError && outcome.NroError != native::kRaised)
        throw Error(errors::kProviderFailure, outcome.MensajeError.trimmed());
    return !outcome.HuboError;
}

/// Why the guarded write of `listed` found no row: the statement's one refusal covers these, so that nothing can change
/// between the check and the write.
Written refusedFor(const Half& listed, const std::optional<QString>& twin) {
    const QString dispatched = sql::format("ID = ? AND NroRemito IS NOT NULL AND NroRemito <> ''", listed.id);
    if (gBase().ExisteEnTabla(kTable, {}, "ID", {.Condicion = dispatched, .throws = true}))
        return Written::NoLongerInStock;
    if (twin && gBase().ExisteEnTabla(kTable, {}, "ID", {.Condicion = *twin, .throws = true}))
        return Written::AlreadyOnFile;
    return Written::ChangedElsewhere;
}

} // namespace

std::optional<Owner> findOwner(qint64 number) {
    return latestLot(sql::format("IdTropa = ?", number));
}

std::optional<Owner> findOwner(qint64 number, qint64 sheet) {
    std::optional<Owner> owner =
        latestLot(sql::format("IdTropa = ? AND ISNULL(IdPlanillaMatanza, 0) = ?", number, sheet));
    if (!owner && sheet == 0)
        owner = findOwner(number);
    if (owner)
        owner->sheet = sheet;
    return owner;
}

LookupRequest ownerLookup() {
    return {.Sql = "SELECT IdTropa,IdPlanillaMatanza,Dte,FechaDte,Comprador FROM X_KQ_TROPA ORDER BY FechaDte DESC",
            .CampoDevuelto = "IdTropa",
            .CmpsDevueltos = {"IdPlanillaMatanza"}};
}

LookupRequest categoryLookup() {
    std::vector<Value> types;
    for (const char* species : {"B", "O", "P"})
        types.emplace_back(lots::categoryType(species));
    return {.Sql = sql::format("SELECT Descripcion,IdArticulo FROM X_KR_ARTICULOS WHERE LTRIM(IDTIPO) IN (?)",
                               sql::list(types)),
            .CampoDevuelto = "IdArticulo"};
}

std::vector<Half> of(const Owner& owner) {
    std::vector<Half> found;
    for (const Recordset& row :
         gBase().query("SELECT * FROM X_KQ_TROPA_STOCK WHERE " + belongsTo(owner) + " ORDER BY secuencia, lado, ID"))
        found.push_back({.id = row["ID"].toInteger(),
                         .sequence = row["secuencia"].toInteger(),
                         .side = row["lado"].toText().trimmed(),
                         .category = row["categoria"].toText().trimmed(),
                         .kilos = row["kg"].toCurrency(),
                         .buyer = row["comprador"].toText().trimmed(),
                         .seller = row["vendedor"].toText().trimmed(),
                         .entered = row["fecha"].toDateTime(),
                         .NroRemito = row["NroRemito"].toText().trimmed(),
                         .listed = LoadedRecord(row)});
    // Another station's save of the half that changed nothing writes it as the list shows it.
    for (Half& half : found)
        half.listed.normalisedBy(columnsOf(half));
    return found;
}

QString reportSelection(const Owner& owner) {
    return sql::format("{X_KQ_TROPA_STOCK.idTropa}=? AND {X_KQ_TROPA_STOCK.idPlanilla}=?", owner.number, owner.sheet) +
           (owner.goesByYear() ? sql::format(" AND {X_KQ_TROPA_STOCK.Anio}=?", owner.year) : QString());
}

Written save(const Owner& owner, const Half& half) {
    if (half.id == 0)
        return gBase().execute(insertion(owner, half)) > 0 ? Written::Yes : Written::AlreadyOnFile;
    const QString refusal = named(half) + " ya no está en stock, ya hay otra con su garrón y lado, o la modificó o "
                                          "borró otra estación desde que se listó.";
    const QString statement = ArmaSentenciaSQL(
        columnsOf(half), kTable, stillInStock(half) + " AND " + noTwin(owner, half), half.listed, refusal);
    return written(statement) ? Written::Yes : refusedFor(half, twinOf(owner, half));
}

Written remove(const Half& half) {
    const QString refusal =
        named(half) + " ya no está en stock, o la modificó o borró otra estación desde que se listó.";
    return written(loadedDeletion(kTable, stillInStock(half), half.listed, refusal)) ? Written::Yes
                                                                                     : refusedFor(half, std::nullopt);
}

} // namespace halves
