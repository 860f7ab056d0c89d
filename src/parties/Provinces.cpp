#include "parties/Provinces.h"

#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

namespace {

struct Province {
    /// The register's number, then the ways in which it spells the name.
    const char* aliases;
    const char* code;
};

constexpr Province kProvinces[] = {
    {"0|Ciudad Autónoma de Buenos Aires|Ciudad Autonoma de Buenos Aires|CIUDAD AUTONOMA BUENOS AIRES", "0"},
    {"1|Buenos Aires", "1"},
    {"2|Catamarca", "3"},
    {"3|Córdoba|Cordoba", "4"},
    {"4|Corrientes", "5"},
    {"5|Entre Ríos|Entre Rios", "2"},
    {"6|Jujuy", "9"},
    {"7|Mendoza", "12"},
    {"8|La Rioja", "11"},
    {"9|Salta", "15"},
    {"10|San Juan", "17"},
    {"11|San Luis", "18"},
    {"12|Santa Fe", "21"},
    {"13|Santiago del Estero", "19"},
    {"14|Tucumán|Tucuman", "22"},
    {"16|Chaco", "6"},
    {"17|Chubut", "7"},
    {"18|Formosa", "8"},
    {"19|Misiones", "13"},
    {"20|Neuquén|Neuquen", "14"},
    {"21|La Pampa", "10"},
    {"22|Río Negro|Rio Negro", "16"},
    {"23|Santa Cruz", "20"},
    {"24|Tierra del Fuego", "23"},
};
constexpr int kLongestNumber = 3;

QString codeWhere(const QString& condition) {
    const Recordset row = gBase().query("SELECT CODIGO FROM TA_ESTADOS WHERE " + condition);
    return row.Eof() ? QString() : row[0].toText().trimmed();
}

/// Some plants store "4" as "04".
QString asStored(const QString& code) {
    const QString stored = codeWhere(sql::format("LTRIM(CODIGO) = ?", code));
    return stored.isEmpty() && code.size() == 1 ? asStored('0' + code) : stored;
}

} // namespace

QString CodProvincia(const QString& prov) {
    if (prov.size() > kLongestNumber) {
        if (QString code = codeWhere(sql::format("DESCRIPCION = ?", prov)); !code.isEmpty())
            return code;
    }
    for (const Province& province : kProvinces) {
        if (Utilidades::EstaEnLista(prov, QString(province.aliases).split(u'|')))
            return asStored(province.code);
    }
    return {};
}
