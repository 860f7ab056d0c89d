#include "articles/replication/ReplicatedTables.h"

#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/RestrictedViews.h"
#include "platform/data/Recordset.h"
#include "platform/text/Codes.h"

using Utilidades::EstaEnLista;

namespace {

struct Family {
    /// The column of X_KS_TPV with which a point of sale declines these tables.
    QString exception;
    QStringList tables;
};

const Family kFamilies[] = {
    {"OL_ExceptoArticulos", {"X_KR_ARTICULOS", "X_KR_INSUMOS", "S_TA_EQUIV", "X_KR_ARTCATREL"}},
    {"OL_ExceptoPrecios", {"X_KR_PRECIOS", "X_KR_PRECIOSCAB", "X_KR_PRECIOS_BORRADOR"}},
    {"OL_ExceptoCuentas", {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN"}},
    {"OL_ExceptoTablas",
     {"TA_CCOSTO",          "TA_CONDIVA",     "TA_CUENTASIVA",    "TA_ESTADOS",         "TA_MONEDAS",
      "TA_PAISES",          "TA_TAREAS",      "TA_TIPODOCUMENTO", "TA_TIPOVEHICULO",    "TA_USUARIOS",
      "X_KS_BANCOS",        "X_KS_CAJAS",     "X_KS_CATEGORIA",   "X_KS_COLORES",       "X_KS_CPRA_VTA",
      "X_KS_CPRA_VTADIAS",  "X_KS_DEPOSITO",  "X_KS_FAMILIAS",    "X_KS_INPUT_COMPRAS", "X_KS_INPUT_VENTAS",
      "X_KS_MOTIVOCPRA",    "X_KS_MOTIVOVTA", "X_KS_MOTIVOSTOCK", "X_KS_PERCEPCION",    "X_KS_ORIGEN",
      "X_KS_RUBROS",        "X_KS_STATUS",    "X_KS_TAREAS",      "X_KS_TECNICOS",      "X_KS_UNIDAD",
      "X_KS_UNIDADNEGOCIO", "X_KS_VENDEDORES"}},
};

/// Every name in the list ends in "|". Vouchers and their states go with any list that is not blank.
bool groupLists(const QString& table) {
    const QString list = readSetting("GRP_Tablas").ValorAux;
    const auto holds = [](const QString& text, const QString& part) {
        return text.contains(part, Qt::CaseInsensitive);
    };
    return !isBlank(list) && (holds(u'|' + list, u'|' + withoutAdminMarks(table) + u'|') ||
                              holds(table, "X_KQ_STATUS") || holds(table, "X_KQ_CPTE"));
}

/// The first switch is for the program launched in mode "1", the third for any other.
bool accountsSwitchedOff() {
    return Cfg("GRP_CHECKS").trimmed().mid(launchedAs(u"1") ? 0 : 2, 1) == u"0";
}

} // namespace

bool pointOfSaleTakes(const Recordset& point, const QString& table) {
    for (const Family& family : kFamilies) {
        if (EstaEnLista(table, family.tables))
            return !point[family.exception].toBool();
    }
    return sameText(table, u"TA_CONFIGURACION");
}

bool GrupoReplicaTabla(const QString& Tabla) {
    if (Cfg("GRP_Deshabilitado") != u"0")
        return false;
    if (EstaEnLista(Tabla, {"MA_CONTACTOS_CUENTAS", "MA_CUENTAS_SERVICIOS"}))
        return true;
    if (EstaEnLista(Tabla, {"MA_CUENTAS", "MA_CUENTASADIC"}) && accountsSwitchedOff())
        return false;
    return groupLists(Tabla);
}
