#include "slaughter/SheetStore.h"

#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"

namespace sheets {

namespace {

constexpr const char* kOnNoSheet = "(IdPlanillaMatanza IS NULL OR IdPlanillaMatanza = 0)";
constexpr const char* kBuyerName = "ISNULL((SELECT MAX(c.nombre) FROM X_KS_COMPRADORES c "
                                   "WHERE LTRIM(c.codigo) = LTRIM(X_KQ_TROPA.Comprador)), X_KQ_TROPA.Comprador)";

/// Lots count too: one that outlived its header must not turn up on a new sheet.
qint64 nextNumber() {
    return 1 + std::max(gBase().highestForUpdate("X_KQ_TROPA_PLANILLA", "IDPLANILLAMATANZA").toInteger(),
                        gBase().highestForUpdate("X_KQ_TROPA", "IdPlanillaMatanza").toInteger());
}

void place(qint64 sheet, const std::vector<WaitingLot>& lots, const Value& added) {
    const QString onSheet = sql::format("IdPlanillaMatanza = ?", sheet);
    qint64 position = gBase().highestForUpdate("X_KQ_TROPA", "OrdenPlanilla", onSheet).toInteger();
    for (const WaitingLot& lot : lots) {
        // Another workstation may have taken or deleted the lot since it was listed.
        if (gBase().execute(sql::format("UPDATE X_KQ_TROPA SET IdPlanillaMatanza = ?, OrdenPlanilla = ?, Aumento = ? "
                                        "WHERE ID = ? AND ?",
                                        sheet, ++position, added, lot.id, sql::Raw{kOnNoSheet})) == 0)
            throw Refusal{QString("La tropa %1 ya tiene planilla o fue borrada.").arg(lot.number)};

        // Weighings and stock name a lot by its number and sheet alone, so the kilos of the two would mix.
        const QString twin = sql::format("? AND IdTropa = ? AND ID <> ?", sql::Raw{onSheet}, lot.number, lot.id);
        if (gBase().ExisteEnTabla("X_KQ_TROPA", {}, "ID", {.Condicion = twin, .throws = true}))
            throw Refusal{QString("Una planilla no puede tener dos veces la tropa %1.").arg(lot.number)};
    }
}

} // namespace

std::optional<Sheet> find(qint64 number) {
    const Recordset row =
        gBase().query(sql::format("SELECT * FROM X_KQ_TROPA_PLANILLA WHERE IDPLANILLAMATANZA = ?", number));
    if (row.Eof())
        return std::nullopt;
    return Sheet{number, row["FECHAHORA"].toDate(), row["Usuario"].toText().trimmed()};
}

LookupRequest lookup() {
    return {.Sql =
                "SELECT IdPlanillaMatanza,FechaHora,Usuario FROM X_KQ_TROPA_PLANILLA ORDER BY IdPlanillaMatanza DESC",
            .CampoDevuelto = "IdPlanillaMatanza"};
}

QString lotsStatement(qint64 number) {
    return sql::format(
        "SELECT OrdenPlanilla AS [Orden], IdTropa AS [Tropa], Dte, FechaDte AS [Fecha DT-e], corral AS [Corral], "
        "? AS [Nombre del comprador], kgVivos AS [Kg vivos], Remanente, Aumento "
        "FROM X_KQ_TROPA WHERE IdPlanillaMatanza = ? "
        "ORDER BY OrdenPlanilla",
        sql::Raw{kBuyerName}, number);
}

std::vector<WaitingLot> waitingLots() {
    std::vector<WaitingLot> lots;
    for (const Recordset& row :
         gBase().query(sql::format("SELECT ID, IdTropa, Dte, FechaDte, corral, DetalleIngreso, idPlanillaDelRemanente, "
                                   "? AS Nombre FROM X_KQ_TROPA WHERE ? ORDER BY FechaDte, IdTropa, ID",
                                   sql::Raw{kBuyerName}, sql::Raw{kOnNoSheet})))
        lots.push_back({.id = row["ID"].toInteger(),
                        .number = row["IdTropa"].toInteger(),
                        .dte = row["Dte"].toText().trimmed(),
                        .dteDay = row["FechaDte"].toDate(),
                        .buyer = row["Nombre"].toText().trimmed(),
                        .pen = row["corral"].toText().trimmed(),
                        .heads = readHeadCounts(row["DetalleIngreso"].toText()),
                        .sourceSheet = row["idPlanillaDelRemanente"].toInteger()});
    return lots;
}

qint64 create(QDate day, const std::vector<WaitingLot>& lots) {
    Transaction transaction = gBase().transaction();
    const qint64 number = nextNumber();
    gBase().execute(
        sql::format("INSERT INTO X_KQ_TROPA_PLANILLA (IDPLANILLAMATANZA, FECHAHORA, Usuario) VALUES (?, ?, ?)", number,
                    Value(day, FechaServidor().time()), UsuarioLogeado()));
    place(number, lots, {});
    transaction.commit();
    return number;
}

void extend(qint64 number, const std::vector<WaitingLot>& lots) {
    Transaction transaction = gBase().transaction();
    if (!find(number))
        throw Refusal{QString("La planilla %1 ya no existe.").arg(number)};
    place(number, lots, FechaServidor());
    transaction.commit();
}

} // namespace sheets
