#include "lots/Masters.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/AccountSearch.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

using Utilidades::FormatoCodigo;

constexpr auto kBuyers = "X_KS_COMPRADORES";
constexpr auto kDistricts = "X_KS_PARTIDOSPCIAS";
constexpr auto kSpecies = "X_KS_RUBROS";

struct SpeciesType {
    QStringView species;
    const char* setting;
};
constexpr SpeciesType kSpeciesTypes[] = {
    {u"B", "TipoMatadero"},
    {u"O", "TipoMataderoOvino"},
    {u"P", "TipoMataderoPorcino"},
};

QString nameOf(const QString& table, const QString& keyColumn, const QString& code, const QString& nameColumn) {
    return isBlank(code) ? QString() : gBase().DatosTabla(table, code, nameColumn, keyColumn).trimmed();
}

Recordset rowOf(const QString& table, const QString& column, const QString& value) {
    return gBase().findRow(table, value, column, {.throws = true});
}

std::optional<DistrictRow> districtOf(const Recordset& row) {
    if (row.Eof())
        return std::nullopt;
    return DistrictRow{row["IDPARTIDO"].toText().trimmed(), row["NOMBRE"].toText().trimmed()};
}

} // namespace

QString buyerName(const QString& code) {
    return nameOf(kBuyers, "Codigo", code, "Nombre");
}

QString supplierName(const QString& code) {
    return nameOf(kSuppliers, "Codigo", code, "Razon_Social");
}

QString speciesName(const QString& code) {
    return nameOf(kSpecies, "IDRUBRO", code, "DESCRIPCION");
}

QString familyName(const QString& code) {
    return nameOf("X_KS_FAMILIAS", "IDFAMILIA", code, "DESCRIPCION");
}

Recordset findBuyer(const QString& code) {
    return rowOf(kBuyers, "codigo", code);
}

Recordset findProvince(const QString& code) {
    return rowOf("TA_ESTADOS", "Codigo", code);
}

Recordset findSpecies(const QString& code) {
    return rowOf(kSpecies, "IDRUBRO", code);
}

Recordset findCategory(const QString& code) {
    return rowOf("X_KR_ARTICULOS", "IDARTICULO", code);
}

QString CodigoDelCuitComprador(const QString& cuit) {
    for (const QString& spelling : documentSpellings(cuit)) {
        if (const Recordset buyer = rowOf(kBuyers, "cuit", spelling); !buyer.Eof())
            return buyer["Codigo"].toText();
    }
    return {};
}

std::optional<QString> categoryType(const QString& species) {
    for (const SpeciesType& entry : kSpeciesTypes) {
        if (sameCode(entry.species, species))
            return Cfg(entry.setting).trimmed();
    }
    return std::nullopt;
}

std::optional<DistrictRow> districtByNumber(const QString& number) {
    return districtOf(rowOf(kDistricts, "IDPARTIDO", number));
}

std::optional<DistrictRow> districtByName(const QString& name, const QString& province) {
    QString condition = sql::format("LTRIM(RTRIM(REPLACE(NOMBRE, ?, ''))) = ?", "'",
                                    Utilidades::QuitarCaracteres(name, u"'").trimmed());
    if (!province.isEmpty())
        condition += sql::format(" AND IDPROVINCIA = ?", FormatoCodigo(province));
    return districtOf(gBase().findRow(kDistricts, {}, {}, {.Condicion = condition, .throws = true}));
}

DistrictRow createDistrict(const QString& name, const QString& province) {
    // Read and inserted under one lock, so that two stations never give one number to two districts.
    Transaction transaction = gBase().transaction();
    const QString number = (gBase().highestForUpdate(kDistricts, "IDPARTIDO").toCurrency() + 1).toString();
    gBase().execute(sql::format("INSERT INTO X_KS_PARTIDOSPCIAS (IDPARTIDO,NOMBRE,IDPROVINCIA) VALUES (?,?,?)",
                                FormatoCodigo(number), name, FormatoCodigo(province)));
    transaction.commit();
    return {number, name};
}

LookupRequest buyerList() {
    return {.Sql = "SELECT Codigo,Nombre, CUIT FROM X_KS_COMPRADORES", .CampoDevuelto = "Codigo"};
}

LookupRequest provinceList() {
    return {.Sql = "SELECT descripcion,codigo FROM TA_ESTADOS", .CampoDevuelto = "CODIGO"};
}

LookupRequest districtList(const QString& province) {
    return {.Sql = "SELECT Nombre,IdPartido FROM x_ks_partidosPcias",
            .CampoDevuelto = "idPartido",
            .Where = province.isEmpty() ? QString() : sql::format(" idProvincia=?", FormatoCodigo(province))};
}

LookupRequest speciesList() {
    return {.Sql = "SELECT descripcion,idrubro FROM X_KS_RUBROS", .CampoDevuelto = "IDRUBRO"};
}

LookupRequest categoryList(const QString& articleType) {
    return {.Sql = sql::format("SELECT descripcion,IDARTICULO FROM X_KR_ARTICULOS WHERE IDTIPO = ?",
                               FormatoCodigo(articleType)),
            .CampoDevuelto = "IDARTICULO"};
}

} // namespace lots
