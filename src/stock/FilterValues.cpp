#include "stock/FilterValues.h"

#include "db/DB_Dll.h"
#include "lookup/AccountSearch.h"
#include "lookup/Lib_ClsCons3.h"

namespace stock {
namespace {

struct FilterLookup {
    const char* tag;
    const char* statement;
    const char* returned;
    const char* where = "";
};

constexpr FilterLookup kLookups[] = {
    {"PLANILLA", "SELECT IdTropa,idPlanillaMatanza,Dte FROM X_KQ_TROPA", "idPlanillaMatanza", " IDPLANILLAMATANZA>0"},
    {"COMPRADOR", "SELECT Codigo,Nombre, CUIT FROM X_KS_COMPRADORES", "Codigo"},
    {"CATEGORIA", "SELECT descripcion,IDRUBRO FROM X_KS_RUBROS", "IDRUBRO"},
    {"VENDEDOR", "SELECT RAZON_SOCIAL,codigo FROM VT_PROVEEDORES", "CODIGO"},
    {"ZONA", "SELECT ZONA FROM MA_CUENTASADIC WHERE ZONA<>'' GROUP BY ZONA", "ZONA"},
};

std::optional<QString> nameIn(const QString& table, const QString& key, const QString& code, const QString& name) {
    const Recordset row = gBase().findRow(table, code, key, {.throws = true});
    return row.Eof() ? std::nullopt : std::optional(row[name].toText());
}

Picked pickLot() {
    const LookupResult lot = gConsulta().ConsultaSearch(
        {.Sql = "SELECT IdTropa,idPlanillaMatanza,Dte,Anio FROM X_KQ_TROPA", .CmpsDevueltos = {"IDTROPA", "ANIO"}});
    return lot.Valores.isEmpty() ? Picked{} : Picked{lot.Valores.first().trimmed(), lot.Valores.last().trimmed()};
}

} // namespace

std::optional<QString> speciesName(const QString& code) {
    return nameIn("X_KS_RUBROS", "idrubro", code, "Descripcion");
}

std::optional<QString> buyerName(const QString& code) {
    return nameIn("X_KS_COMPRADORES", "codigo", code, "Nombre");
}

std::optional<QString> sellerName(const QString& code) {
    const std::optional<FoundAccount> seller = ExisteCliPro("VT_PROVEEDORES", code);
    return seller ? std::optional(seller->row["razon_social"].toText()) : std::nullopt;
}

Picked ConsultarCampo(const QString& tag) {
    if (tag == "TROPA")
        return pickLot();
    for (const FilterLookup& lookup : kLookups) {
        if (tag == lookup.tag) {
            return {
                gConsulta()
                    .ConsultaSearch({.Sql = lookup.statement, .CampoDevuelto = lookup.returned, .Where = lookup.where})
                    .key()};
        }
    }
    return {};
}

} // namespace stock
