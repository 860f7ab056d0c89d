#include "weighing/WeighedLot.h"

#include "db/DB_Dll.h"

namespace {

/// Numbers start again every year, so a lot on no sheet is the latest of its number.
Recordset readRecord(qint64 number, qint64 sheet) {
    return gBase().query(sql::format(
        "SELECT t.*, p.FECHAHORA AS FechaFaena, c.nombre AS NombreComprador, v.RAZON_SOCIAL AS NombreVendedor "
        "FROM X_KQ_TROPA t LEFT JOIN X_KQ_TROPA_PLANILLA p ON p.IDPLANILLAMATANZA = t.IdPlanillaMatanza "
        "LEFT JOIN X_KS_COMPRADORES c ON LTRIM(c.codigo) = LTRIM(t.Comprador) "
        "LEFT JOIN VT_PROVEEDORES v ON LTRIM(v.CODIGO) = LTRIM(t.Vendedor) "
        "WHERE t.IdTropa = ? AND ISNULL(t.IdPlanillaMatanza, 0) = ? ORDER BY t.ID DESC",
        number, sheet));
}

std::vector<Carcass> readCarcasses(qint64 number, qint64 sheet) {
    std::vector<Carcass> carcasses;
    for (const Recordset& row : gBase().query(sql::format("SELECT secuencia, Categoria, kgD, kgI, CONGELADO "
                                                          "FROM X_KQ_TROPA_ROMANEO WHERE idTropa = ? "
                                                          "AND idPlanilla = ? ORDER BY secuencia, id",
                                                          number, sheet)))
        carcasses.push_back({.sequence = row["secuencia"].toInteger(),
                             .category = row["Categoria"].toText().trimmed().toUpper(),
                             .right = row["kgD"],
                             .left = row["kgI"],
                             .frozen = row["CONGELADO"].toBool()});
    return carcasses;
}

} // namespace

HeadCounts WeighedLot::heads() const {
    return readHeadCounts((*this)["DetalleIngreso"].toText());
}

bool WeighedLot::isBovine() const {
    return (*this)["DetalleIngreso"].toText().startsWith(u'B', Qt::CaseInsensitive);
}

Currency WeighedLot::kilos() const {
    return kilosOf(carcasses);
}

Currency kilosOf(std::span<const Carcass> carcasses) {
    Currency total;
    for (const Carcass& carcass : carcasses)
        total += carcass.kilos();
    return total;
}

WeighedLot readWeighedLot(qint64 number, qint64 sheet) {
    return {number, sheet, readRecord(number, sheet), readCarcasses(number, sheet)};
}
