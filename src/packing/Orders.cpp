#include "packing/Orders.h"

#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "lookup/Lib_ClsCons3.h"
#include "packing/Pieces.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <limits>

namespace packing {
namespace {

/// What CONTROLADOPOR holds while the order has no cut.
constexpr auto kNoCut = "EMPAQUE";

} // namespace

std::optional<int> parseOrder(const QString& text) {
    const qint64 number = regional::parseInteger(text).value_or(0);
    return number > 0 && number < std::numeric_limits<int>::max() ? std::optional(static_cast<int>(number))
                                                                  : std::nullopt;
}

std::optional<OrderHeader> findOrder(int order) {
    const Recordset row = gBase().query(sql::format(
        "SELECT FECHA_FINALIZACION, CONTROLADOPOR FROM X_KQ_TROPA_EMPAQUE_CAB WHERE IDPREPARACION = ?", order));
    if (row.Eof())
        return std::nullopt;
    const QString cut = row[1].toText().trimmed();
    return OrderHeader{row[0].toDateTime(), sameText(cut, QString(kNoCut)) ? QString() : cut};
}

int largestOrder() {
    return gBase().maximum("X_KQ_TROPA_EMPAQUE_CAB", "IDPREPARACION").toInt();
}

bool isUsed(int order) {
    const std::optional<OrderHeader> header = findOrder(order);
    return (header && header->finished.isValid()) || holdsPieces(order);
}

int UltimoIngresoAbierto(bool secondary) {
    // Servers differ on where a descending order puts the orders without a date.
    const Recordset found = gBase().query(
        secondary ? "SELECT TOP 1 IDPREPARACION FROM X_KQ_TROPA_EMPAQUE_CAB ORDER BY CASE WHEN FECHA_FINALIZACION IS "
                    "NULL THEN 1 ELSE 0 END, FECHA_FINALIZACION DESC, IDPREPARACION DESC"
                  : "SELECT MAX(IDPREPARACION) AS IDPREPARACION FROM X_KQ_TROPA_EMPAQUE_CAB WHERE FECHA_FINALIZACION "
                    "IS NULL");
    return found.Eof() || found[0].isNull() ? largestOrder() + 1 : found[0].toInt();
}

void Nuevo(int order) {
    gBase().execute(
        sql::format("INSERT INTO X_KQ_TROPA_EMPAQUE_CAB (IDPREPARACION, FECHA_INICIO, USUARIO, "
                    "CONTROLADOPOR, OBSERVACIONES, DEPOSITO) VALUES (?)",
                    sql::list({order, FechaServidor(), UsuarioLogeado(), kNoCut, UtilSistema::NombreEquipo(), ""})));
}

int openOrder() {
    Transaction transaction = gBase().transaction();
    // Of two stations that open an order at once, the second waits, and then sees the first one's order as unused.
    const int largest = gBase().highestForUpdate("X_KQ_TROPA_EMPAQUE_CAB", "IDPREPARACION").toInt();
    if (!isUsed(largest))
        return std::max(largest, 1);
    Nuevo(largest + 1);
    transaction.commit();
    return largest + 1;
}

void finishOrder(int order, const std::optional<QString>& cutCode) {
    Transaction transaction = gBase().transaction();
    if (!findOrder(order))
        Nuevo(order);
    const sql::Raw cut{cutCode ? sql::format(", CONTROLADOPOR = ?", *cutCode) : QString()};
    gBase().execute(sql::format("UPDATE X_KQ_TROPA_EMPAQUE_CAB SET FECHA_FINALIZACION = ?? WHERE IDPREPARACION = ?",
                                FechaServidor(), cut, order));
    transaction.commit();
}

QString pickOrder() {
    return gConsulta()
        .ConsultaSearch(
            {.Sql = "SELECT IDPREPARACION,CONTROLADOPOR AS EMPAQUE, FECHA_INICIO FROM X_KQ_TROPA_EMPAQUE_CAB ",
             .CampoDevuelto = "IDPREPARACION"})
        .key();
}

bool askIfOvine() {
    return gConsulta()
        .MenuOpciones("SELECCIONE LA ESPECIE ", {"OVINO                     OV", "BOVINO                           BO"})
        .trimmed()
        .endsWith(" OV");
}

} // namespace packing
