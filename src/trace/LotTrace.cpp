#include "trace/LotTrace.h"

#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

#include <set>

namespace trace {

std::vector<LotOfYear> lotsOf(const LotFilter& filter) {
    QString statement = sql::format("SELECT Anio, IdTropa FROM X_KQ_TROPA WHERE FechaDte >= ? AND FechaDte < ?",
                                    filter.period.from, filter.period.dayAfter());
    if (filter.lot)
        statement += sql::format(" AND IdTropa = ?", *filter.lot);

    std::vector<LotOfYear> lots;
    std::set<std::pair<QString, qint64>> seen;
    for (const Recordset& row : gBase().AbrirRecordset(statement)) {
        const LotOfYear lot{row["Anio"].toText(), row["IdTropa"].toInteger()};
        if (seen.emplace(lot.year, lot.number).second)
            lots.push_back(lot);
    }
    return lots;
}

Recordset dispatchedHalves(const LotOfYear& lot, const LotFilter& filter) {
    QString statement = sql::format(
        "SELECT Anio, mres, kg, Categoria, Descripcion, transporte_nombre, NroRemito, fecha, Nombre, factura, fecha_fac"
        " FROM VT_TROPA_STOCK_COMPLETO WHERE Anio = ? AND IdTropa = ? AND NroRemito <> ''",
        lot.year, lot.number);
    if (!isBlank(filter.onca))
        statement += sql::format(" AND ONCA = ?", filter.onca.trimmed());
    if (!isBlank(filter.account))
        statement += sql::format(" AND CUENTA = ?", filter.account);
    return gBase().AbrirRecordset(statement);
}

} // namespace trace
