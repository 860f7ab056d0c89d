#include "lookup/ConsultaTabla.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/QueryMasks.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

#include <QFileInfo>

namespace {

using Utilidades::EstaEnLista;

/// The key is "ID" and the table's name after its prefix, in the singular: X_KS_Rubros has IDRubro.
constexpr const char* kDerived = nullptr;

struct Row {
    /// Blanks between them; a final "*" stands for any ending.
    const char* tables;
    const char* shown;
    const char* key;
    const char* extra = "";
};

/// The first row that names the table wins.
constexpr Row kRows[] = {
    {"VT_PROVEEDORES VT_CLIENTES", "Razon_Social", "Codigo"},
    {"TA_COMPROBANTES X_KS_Cpte", "Descripcion", "Codigo"},
    {"X_KS_PERCEPCION", "DESCRIPCION", "IDPERCEPCION"},
    {"X_KS_RETENCIONES", "DESCRIPCION", "IDRETENCION"},
    {"X_KS_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO"},
    {"X_KS_PoliticaPrecios", "Descripcion", "codigo"},
    {"X_KS_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria"},
    {"X_KS_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA"},
    {"X_KS_TipoArticulo TA_TipoArticulo", "DESCRIPCION", "IDTIPO"},
    {"X_KS_Cajas", "DESCRIPCION", "IDCajas"},
    {"X_KS_Tecnicos", "NOMBRE", kDerived},
    {"X_KS_Bancos X_KS_MotivoVta X_KS_MotivoCpra X_KS_Deposito X_KS_Tareas X_KS_Unidad X_KS_Rubros X_KS_MotivoStock "
     "X_KS_CATEGORIA X_KS_DESTINO X_KS_ORIGEN TA_Categoria TA_Deposito TA_MotivoStock TA_Rubros",
     "DESCRIPCION", kDerived},
    {"P_MA_Empresas", "NombreEmpresa", kDerived},
    {"P_TA_Areas", "Descripcion", "IDAreas"},
    {"P_TA_NIVELESTUDIO P_TA_CONOCIMIENTOS P_TA_Categorizacion P_TA_CentroMedico P_TA_FormasDePago "
     "P_TA_ZONARESIDENCIA P_TA_ObraSocial P_TA_MotivoEgreso P_TA_Grupos P_TA_EstadoBusqueda P_TA_IDIOMAS "
     "P_TA_TITULOs P_TA_ESTADOPOSTULANTE P_TA_Parentesco P_TA_EstadoCivil",
     "Descripcion", kDerived},
    {"P_SINDICATOS", "Descripcion", "IdSindicato"},
    {"P_TA_Funciones", "DESCRIPCION", "IDFunciones"},
    {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE"},
    {"X_KS_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
    {"X_KR_ARTICULOS MA_ARTICULOS", "DESCRIPCION", kDerived, "DESCRIPCION"},
    {"X_KQ_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
    {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
    {"MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES"},
    {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
    {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO"},
    {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
    {"TA_USUARIOS", "NOMBRE", "NOMBRE"},
    {"TA_CODIGOSPOSTALES", "LOCALIDAD", "cp", "LOCALIDAD"},
    {"TA_*", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
    {"MA_PRO* MA_VEN* MA_TRA* MA_CON* MA_AGE*", "Razon_Social", "Codigo", "Razon_Social"},
    {"MA_CLI*", "Razon_Social", "Codigo", "Codigo_sucursal"},
    {"MA_*", "Descripcion", "Codigo", "Descripcion"},
    {"[MA_CA*", "nombre", "Codigo", "nombre"},
    {"MV_PRO*", "ASUNTO", "ID", "ASUNTO"},
};

bool names(const Row& row, const QString& table) {
    return std::ranges::any_of(QString(row.tables).split(u' '), [&](const QString& name) {
        return name.endsWith(u'*') ? table.startsWith(name.chopped(1), Qt::CaseInsensitive) : sameText(name, table);
    });
}

QString derivedKey(const QString& table) {
    const QString name = table.section(u'_', -1);
    return "ID" + (name.endsWith(u's', Qt::CaseInsensitive) ? name.chopped(1) : name);
}

/// Three programs of the suite may share the folder but not its masks.
bool usesMasks() {
    return QFileInfo::exists(maskFilePath()) && !EstaEnLista(os::programName(), {"vandel", "qov", "belgoru"});
}

} // namespace

TableLookup defaultLookupOf(const TableLookup& wanted) {
    const QString& table = wanted.table;
    for (const Row& row : kRows) {
        if (names(row, table))
            return {.table = EstaEnLista(table, {"TA_COMPROBANTES", "X_KS_Cpte"}) ? "VT_TA_Cpte" : table,
                    .shown = row.shown,
                    .key = row.key == kDerived ? derivedKey(table) : row.key,
                    .extra = row.extra};
    }
    return wanted;
}

TableChoice ConsultaTabla(const QString& table) {
    return ConsultaTabla({.table = table}, {});
}

TableChoice ConsultaTabla(const TableLookup& wanted, const QString& condition, bool show) {
    const TableLookup lookup = defaultLookupOf(wanted);
    const bool masked = usesMasks();
    if (isBlank(lookup.key) || (!masked && !show))
        return {};

    const QString shown = isBlank(lookup.shown) ? "*" : lookup.shown;
    const QString statement = "select " + shown + u',' + lookup.key + " from " + lookup.table + u' ' + condition;
    LookupRequest request{.Sql = statement, .CampoDevuelto = lookup.key};
    if (!lookup.extra.isEmpty())
        request.CmpsDevueltos << lookup.extra;
    if (masked) {
        request.Sql = lookup.table;
        request.Where = condition;
        request.SentenciaOpcional = statement;
    }

    const LookupResult result = gConsulta().ConsultaSearch(request);
    if (result.key().isEmpty())
        return {};
    return {result.key(), result.Valores.value(0).trimmed()};
}
