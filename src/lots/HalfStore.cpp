#include "lots/HalfStore.h"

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

/// The write carries its own test for a twin, under a lock: of two stations that save one half at once, the second
/// waits for the first and then writes nothing.
QString statementFor(const Owner& owner, const Half& half) {
    const QString noTwin = sql::format("NOT EXISTS (SELECT 1 FROM ? WITH (UPDLOCK, HOLDLOCK) WHERE ?)",
                                       sql::Raw{kTable}, sql::Raw{twinOf(owner, half)});
    ListaCampos columns;
    columns.addVerbatim("secuencia", half.sequence)
        .addVerbatim("lado", half.side)
        .addVerbatim("categoria", half.category)
        .addVerbatim("kg", half.kilos)
        .addVerbatim("comprador", Utilidades::FormatoCodigo(half.buyer, kBuyerWidth))
        .addVerbatim("vendedor", half.seller.isEmpty() ? Value() : half.seller)
        .addVerbatim("fecha", half.entered);
    if (half.id != 0)
        return ArmaSentenciaSQL(columns, kTable, stillInStock(half) + " AND " + noTwin);
    columns.addVerbatim("idTropa", owner.number).addVerbatim("idPlanilla", owner.sheet).addVerbatim("Anio", owner.year);
    return sql::format("INSERT INTO ? (?) SELECT ? WHERE ?", sql::Raw{kTable}, sql::Raw{columns.columns().join(u',')},
                       sql::Raw{columns.literals().join(u',')}, sql::Raw{noTwin});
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
                         .NroRemito = row["NroRemito"].toText().trimmed()});
    return found;
}

QString reportSelection(const Owner& owner) {
    return sql::format("{X_KQ_TROPA_STOCK.idTropa}=? AND {X_KQ_TROPA_STOCK.idPlanilla}=?", owner.number, owner.sheet) +
           (owner.goesByYear() ? sql::format(" AND {X_KQ_TROPA_STOCK.Anio}=?", owner.year) : QString());
}

Written save(const Owner& owner, const Half& half) {
    if (gBase().execute(statementFor(owner, half)) > 0)
        return Written::Yes;
    const bool hasTwin =
        half.id == 0 || gBase().ExisteEnTabla(kTable, {}, "ID", {.Condicion = twinOf(owner, half), .throws = true});
    return hasTwin ? Written::AlreadyOnFile : Written::NoLongerInStock;
}

Written remove(const Half& half) {
    return gBase().execute("DELETE FROM X_KQ_TROPA_STOCK WHERE " + stillInStock(half)) > 0 ? Written::Yes
                                                                                           : Written::NoLongerInStock;
}

} // namespace halves
