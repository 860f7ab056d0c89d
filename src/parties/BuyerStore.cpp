#include "parties/BuyerStore.h"

#include "app/ListaCampos.h"
#include "db/DB_Dll.h"

namespace buyers {

namespace {

QString hasCode(const QString& code) {
    return sql::format("LTRIM(CODIGO) = ?", code);
}

Error notOnFile() {
    return {errors::kNoCurrentRow, "El comprador no está grabado."};
}

std::optional<QString> description(const QString& table, const QString& keyColumn, const QString& code) {
    const Recordset row = gBase().findRow(table, code, keyColumn, {.throws = true});
    return row.Eof() ? std::nullopt : std::optional(row["Descripcion"].toText().trimmed());
}

} // namespace

Recordset find(const QString& code) {
    return gBase().query("SELECT * FROM X_KS_COMPRADORES WHERE " + hasCode(code));
}

std::optional<QString> depotName(const QString& code) {
    return description("@Admin_X_KS_DEPOSITO", "IDDEPOSITO", code);
}

std::optional<QString> businessUnitName(const QString& code) {
    return description(kBusinessUnits, "CODIGO", code);
}

QString insertStatement(const ListaCampos& columns) {
    return ArmaSentenciaSQL(columns, kTable);
}

QString updateStatement(const QString& code, const ListaCampos& columns, const LoadedRecord& loaded) {
    // An update of no row would pass for a save.
    if (find(code).Eof())
        throw notOnFile();
    return ArmaSentenciaSQL(columns, kTable, hasCode(code), loaded,
                            "Otra estación modificó este comprador desde que usted lo cargó. Vuelva a cargarlo.");
}

void remove(const Recordset& buyer) {
    // By the code as it is stored: another row may hold the same one under a different padding.
    if (buyer.Eof() ||
        gBase().execute(sql::format("DELETE FROM X_KS_COMPRADORES WHERE CODIGO = ?", buyer["codigo"])) == 0)
        throw notOnFile();
}

LookupRequest lookupOf(const QString& table) {
    if (table == kDepots)
        return {.Sql = "SELECT IdDeposito,Descripcion FROM X_KS_DEPOSITO", .CampoDevuelto = "IdDeposito"};
    if (table == kBusinessUnits)
        return {.Sql = "SELECT descripcion,codigo FROM X_KS_UNIDADNEGOCIO", .CampoDevuelto = "CODIGO"};
    return {.Sql = "SELECT Codigo,Nombre,CUIT FROM X_KS_COMPRADORES Order by Nombre desc", .CampoDevuelto = "Codigo"};
}

} // namespace buyers
