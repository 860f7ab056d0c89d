#include "articles/replication/TableKeys.h"

#include "db/RestrictedViews.h"
#include "platform/text/Codes.h"

namespace {

struct FixedKeys {
    QStringView name;
    /// With commas between them.
    QStringView columns;

    QStringList list() const { return columns.toString().split(u','); }
};

constexpr FixedKeys kByName[] = {
    {u"AC_VENTASDIARIA", u"UNEGOCIO,FECHA,IDARTICULO"},
    {u"AC_VENTASMES", u"UNEGOCIO,FECHA,IDARTICULO"},
    {u"C_MV_CPTE", u"TC,IDCOMPROBANTE,CUENTA"},
    {u"C_MV_CPTEINSUMOS", u"TC,IDCOMPROBANTE,CUENTA,IDARTICULO,CANTIDAD"},
    {u"C_MV_CPTETAREAS", u"TC,IDCOMPROBANTE,CUENTA,IDTAREA,HORAS"},
    {u"C_MV_CPTE_OBSERV", u"TC,IDCOMPROBANTE,CUENTA,TIPO_OBS"},
    {u"MA_CALENDARIO", u"FECHA"},
    {u"MA_CASH-DETALLE", u"ID"},
    {u"MA_CASH-GRUPO", u"CODIGO_CASH"},
    {u"MA_CASH_CONTROL", u"ID"},
    {u"MA_CASH_CTAS_PRINCIPALES", u"ID"},
    {u"MA_CASH_PROYECTADO", u"ID"},
    {u"MA_CHOFERES", u"CODIGO,NOMBRES"},
    {u"MA_CLAVEPIN", u"CUENTA,MOTIVO,FECHASOLICITUD"},
    {u"MA_CONTACTOS", u"IDCONTACTO"},
    {u"MA_CONTACTOS_CUENTAS", u"IDCONTACTO,CUENTA"},
    {u"MA_CUENTAS", u"codigo"},
    {u"MA_CUENTASCCOSTO", u"CODIGO,CCOSTO"},
    {u"MA_CUENTASCCOSTO_UNEG", u"CODIGO,CCOSTO,UNEGOCIO"},
    {u"MA_CUENTASSUC", u"CODIGO,SUCURSAL"},
    {u"MA_CUENTAS_AUTOCPTES", u"CUENTA,SUCURSALCUENTA"},
    {u"MA_CUENTAS_CCDIST", u"ID"},
    {u"MA_CUENTAS_SALDOS", u"CUENTA,IDVENDEDOR"},
    {u"MA_CUENTAS_USUARIOS", u"GrupoUser,Cuenta"},
    {u"MA_DESTINATARIOS", u"CODIGO,NOMBRE"},
    {u"MA_MODELOS", u"TIPO_REG,NOMBRE,SECUENCIA"},
    {u"MA_SUBDIARIOSCOMPROBANTES", u"SUBDIARIO,TC"},
    {u"MA_VEHICULOS", u"PATENTE,MODELO"},
    {u"MV_APLICACION", u"CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE_PRINT"},
    {u"MV_ASIENTOS", u"CUENTA,SECUENCIA,TC,SUCURSAL,NUMERO,LETRA,[NUMERO ASIENTO],MES_OPERATIVO"},
    {u"MV_ASIENTOSCCOSTO", u"PERIODO,MES_OPERATIVO,[NUMERO ASIENTO],CUENTA,SECUENCIA,CCOSTO,TIPO_REG"},
    {u"MV_EJERCICIOS", u"PERIODO"},
    {u"P_MA_CLIENTES", u"IDCLIENTE"},
    {u"P_MA_FAMILIAR", u"IDEMPRESA,LEGAJO,APELLIDO,NOMBRE"},
    {u"P_MA_LEGAJOS", u"IDEMPRESA,LEGAJO"},
    {u"P_MV_CTROLHORARIOS", u"IDEMPRESA,LEGAJO,FECHAOPERATIVA"},
    {u"P_MV_LIQUIDACIONES", u"EMPRESA,NRO_LiQ,LEGAJO,PRIORIDAD,CONCEPTO"},
    {u"P_MV_LIQUIDACIONESCAB", u"EMPRESA,NRO_LiQ,LEGAJO"},
    {u"P_SINDICATOS", u"IdSindicato"},
    {u"S_TA_EQUIV", u"IDARTICULO,IDUNIDAD,IDUNIDAD_EQUIV"},
    {u"TA_CAI", u"cuenta,cai,vencimiento,tc,Sucursal,Letra"},
    {u"TA_CONFIGURACION", u"Clave"},
    {u"TA_CONFIG_FORM", u"Formulario,Usuario,TipoObjeto,Nombre"},
    {u"TA_CONFIG_IMP_CPTE", u"tc,letra,usuario"},
    {u"TA_COTIZACION", u"FECHA_HORA"},
    {u"TA_CPTE", u"CODIGO,DESCRIPCION"},
    {u"TA_CUENTASIVA", u"CFI_IVARI"},
    {u"TA_LOGOS", u"IDLOGO"},
    {u"TA_MENU", u"Menu,Clave"},
    {u"TA_MONEDAS_BILLETE", u"CUENTA,DENOMINACION"},
    {u"TA_RANGOS_DATOS_ADIC", u"DESCRIPCION"},
    {u"TA_REPORTES", u"NOMBRE"},
    {u"TA_TAREAS", u"USUARIO,SISTEMA,TAREA"},
    {u"TA_TIPOARTICULO", u"IDTIPO"},
    {u"TA_USUARIOS", u"NOMBRE,GRUPO"},
    {u"TA_VISTAS", u"Nombre,Campo,TipoVista"},
    {u"X_KQ_COMANDA", u"COMANDA,IDCOMPROBANTE,IDCOMPROBANTEG"},
    {u"X_KQ_CPTE", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO"},
    {u"X_KQ_CPTEACCIONES", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_ACCION,FECHAHORA,SYSTEMUSER"},
    {u"X_KQ_CPTEDOC", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,DOCUMENTO"},
    {u"X_KQ_CPTEENCOMISION", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,IMPORTE"},
    {u"X_KQ_CPTEINSUMOS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA"},
    {u"X_KQ_CPTETAREAS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,SECUENCIA"},
    {u"X_KQ_CPTETERCEROS", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,DETALLE"},
    {u"X_KQ_CPTE_ELECTRONICOS", u"TC,IDCOMPROBANTE,IDREQUERIMIENTO"},
    {u"X_KQ_CPTE_OBSERV", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA"},
    {u"X_KQ_PRECIOSHIS", u"FECHAHORA,IDARTICULO,USUARIO"},
    {u"X_KQ_STATUS", u"TC,IDCOMPROBANTE,IDTAREA,FECHAHORA"},
    {u"X_KQ_STOCK", u"TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO"},
    {u"X_KR_ARTCATREL", u"IDARTICULO,IDCATEGORIA"},
    {u"X_KR_INSUMOS", u"IDARTICULO,IDARTICULOINSUMO"},
    {u"X_KR_PRECIOS", u"IDLISTA,TipoLista,IDARTICULO"},
    {u"X_KR_PRECIOSCAB", u"IDLISTA,TIPOLISTA"},
    {u"X_KS_CAJAS", u"IDCajas"},
    {u"X_KS_CATEGORIAARTICULO", u"IdCategoria"},
    {u"X_KS_COLORES", u"Color"},
    {u"X_KS_CPRA_VTA", u"IDCOND_CPRA_VTA"},
    {u"X_KS_CPTE", u"CODIGO,TALONARIO"},
    {u"X_KS_CTRL_CHEQUERAS", u"idbanco,Serie,Talonario"},
    {u"X_KS_CUENTASCOMISION", u"id"},
    {u"X_KS_FAMILIAS", u"IdFamilia"},
    {u"X_KS_FAMILIAS_USUARIOS", u"GrupoUser,IdFamilia"},
    {u"X_KS_INPUT_COMPRAS", u"IdMotivoCpra,CondIva"},
    {u"X_KS_INPUT_VENTAS", u"IdMotivoVta,CondIva"},
    {u"X_KS_INTERFACES", u"nombre"},
    {u"X_KS_INTERFACES_ASIGNACIONCAMPOS", u"INTERFACE,CAMPO_ORIGEN,CAMPO_TABLA,TABLA_ORIGEN,CAMPO"},
    {u"X_KS_INTERFACES_DETALLE", u"INTERFACE,NOMBRE_CAMPO"},
    {u"X_KS_INTERFACES_EQUISUELDO", u"TIPO,SECUENCIA"},
    {u"X_KS_INTERFACES_EQUIVALENCIA", u"INTERFACE,CAMPO_ORIGEN,CAMPO"},
    {u"X_KS_INTERFACES_FILTROS", u"NOMBRE_INTERFACE,CAMPO"},
    {u"X_KS_INTERODBC", u"Proveedor"},
    {u"X_KS_PERCEPCION", u"IDPERCEPCION"},
    {u"X_KS_POLITICAPRECIOS", u"codigo"},
    {u"X_KS_RETENCIONES", u"IDRETENCION"},
    {u"X_KS_TARIFAFLETE", u"IdTarifaFlete"},
    {u"X_KS_TIPOARTICULO", u"IDTIPO"},
    {u"X_KS_UNIDADNEGOCIO", u"Codigo"},
    {u"X_KS_VENDEDORES", u"idvendedor"},
    {u"X_KS_VENDEDORESCM", u"idvendedor"},
};

/// Tables whose key is "ID" and the noun that follows their prefix: X_KS_Bancos has IDBanco.
struct NamedAfterTable {
    QStringView prefix;
    QStringList nouns;
    bool keepsPlural = false;
    QStringList furtherKeys = {};
};

const NamedAfterTable kNamedAfterTable[] = {
    {u"X_KS_",
     {"BANCOS", "MOTIVOVTA", "MOTIVOCPRA", "DEPOSITO", "TECNICOS", "TAREAS", "UNIDAD", "RUBROS", "MOTIVOSTOCK",
      "CATEGORIA", "DESTINO", "ORIGEN"}},
    {u"P_TA_",
     {"NIVELESTUDIO", "CONOCIMIENTOS", "CATEGORIZACION", "CENTROMEDICO", "FORMASDEPAGO", "ZONARESIDENCIA", "OBRASOCIAL",
      "MOTIVOEGRESO", "GRUPOS", "ESTADOBUSQUEDA", "IDIOMAS", "TITULOS", "ESTADOPOSTULANTE", "PARENTESCO",
      "ESTADOCIVIL"}},
    {.prefix = u"P_TA_", .nouns = {"AREAS", "FUNCIONES"}, .keepsPlural = true},
    {u"P_MA_", {"EMPRESAS"}},
    {u"TA_", {"CATEGORIA", "DEPOSITO", "MOTIVOSTOCK", "RUBROS"}},
    {u"X_KR_", {"ARTICULOS"}},
    {.prefix = u"MA_", .nouns = {"ARTICULOS"}, .furtherKeys = {"DESCRIPCION"}},
};

/// For any other table, by how its name begins. The first match counts.
constexpr FixedKeys kByPrefix[] = {
    {u"TA_", u"CODIGO"},
    {u"MA_PRO", u"Codigo,Razon_Social"},
    {u"MA_VEN", u"Codigo,Razon_Social"},
    {u"MA_TRA", u"Codigo,Razon_Social"},
    {u"MA_AGE", u"Codigo,Razon_Social"},
    {u"MA_CLI", u"Codigo,Codigo_sucursal"},
    {u"MA_CON", u"id"},
    {u"MA_CUE", u"CODIGO"},
    {u"MA_EST", u"ID"},
    {u"MA_", u"Codigo"},
    {u"[MA_CA", u"Codigo,nombre"},
    {u"MV_PRO", u"ID,ASUNTO"},
    {u"MV_AGE", u"ID"},
};

} // namespace

QStringList ClavesTabla(const QString& Tabla) {
    const QString table = withoutAdminMarks(Tabla);
    for (const FixedKeys& keys : kByName) {
        if (sameText(table, keys.name))
            return keys.list();
    }
    for (const NamedAfterTable& group : kNamedAfterTable) {
        QString noun = table.mid(group.prefix.size());
        if (!table.startsWith(group.prefix, Qt::CaseInsensitive) || !group.nouns.contains(noun, Qt::CaseInsensitive))
            continue;
        if (!group.keepsPlural && noun.endsWith(u'S', Qt::CaseInsensitive))
            noun.chop(1);
        return QStringList{"ID" + noun} + group.furtherKeys;
    }
    for (const FixedKeys& keys : kByPrefix) {
        if (table.startsWith(keys.name, Qt::CaseInsensitive))
            return keys.list();
    }
    return {};
}
