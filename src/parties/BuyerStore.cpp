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

constexpr auto kChangedElsewhere = "Otra estación modificó este comprador desde que usted lo cargó. Vuelva a cargarlo.";

std::optional<Entry> entry(const QString& table, const QString& keyColumn, const QString& code) {
    const Recordset row = gBase().findRow(table, code, keyColumn, {.throws = true});
    if (row.Eof())
        return std::nullopt;
    return Entry{row[keyColumn], row["Descripcion"].toText().trimmed()};
}

} // namespace

Recordset find(const QString& code) {
    return gBase().query("SELECT * FROM X_KS_COMPRADORES WHERE " + hasCode(code));
}

std::optional<Entry> depot(const QString& code) {
    return entry("@Admin_X_KS_DEPOSITO", "IDDEPOSITO", code);
}

std::optional<Entry> businessUnit(const QString& code) {
    return entry(kBusinessUnits, "CODIGO", code);
}

QString insertStatement(const ListaCampos& columns) {
    return ArmaSentenciaSQL(columns, kTable);
}

ListaCampos updatedColumns(ListaCampos typed) {
    // Written as typed it would lose what the save rules drop, an apostrophe, and every lot would lose its buyer.
    typed.without("codigo");
    return typed;
}

QString updateStatement(const QString& code, const ListaCampos& columns, const LoadedRecord& loaded) {
    // An update of no row would pass for a save.
    if (find(code).Eof())
        throw notOnFile();
    return ArmaSentenciaSQL(columns, kTable, hasCode(code), loaded, kChangedElsewhere);
}

QString deletion(const LoadedRecord& loaded) {
    if (loaded.isEmpty())
        throw notOnFile();
    // By the code as it is stored: another row may hold the same one under a different padding.
    return loadedDeletion(kTable, sql::format("CODIGO = ?", loaded.value("codigo")), loaded, kChangedElsewhere);
}

LookupRequest lookupOf(const QString& table) {
    if (table == kDepots)
        return {.Sql = "SELECT IdDeposito,Descripcion FROM X_KS_DEPOSITO", .CampoDevuelto = "IdDeposito"};
    if (table == kBusinessUnits)
        return {.Sql = "SELECT descripcion,codigo FROM X_KS_UNIDADNEGOCIO", .CampoDevuelto = "CODIGO"};
    return {.Sql = "SELECT Codigo,Nombre,CUIT FROM X_KS_COMPRADORES Order by Nombre desc", .CampoDevuelto = "Codigo"};
}

} // namespace buyers
