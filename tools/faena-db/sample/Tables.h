#pragma once

#include "platform/data/embedded/Embedded.h"

namespace sample {

/// The user whose name the invented sheets and orders carry.
inline constexpr const char* kClerk = "playa";

/// The tables that the sample fills, each with the columns that its rows give, in their order. Nothing is stored
/// until `commit`.
class Tables {
    embedded::BulkLoader m_loader;

    using Table = embedded::BulkLoader::Table;
    Table& table(const QString& name, const QString& columns) { return m_loader.table(name, columns.split(' ')); }

public:
    explicit Tables(const QString& database) : m_loader(database) {}
    void execute(const QString& batch) { m_loader.execute(batch); }
    void commit() { m_loader.commit(); }

    Table& settings = table("TA_CONFIGURACION", "CLAVE VALOR");
    Table& districts = table("X_KS_PARTIDOSPCIAS", "IDPARTIDO NOMBRE IDPROVINCIA");
    Table& postalCodes = table("TA_CODIGOSPOSTALES", "cp Localidad idProvincia");
    Table& buyers = table("X_KS_COMPRADORES", "codigo nombre cuit idDeposito onca unegocio");
    Table& accounts = table("MA_CUENTAS", "CODIGO DESCRIPCION TITULO TIPOVISTA");
    Table& accountDetails = table("MA_CUENTASADIC", "CODIGO CONTACTO CALLE CPOSTAL LOCALIDAD PROVINCIA PAIS "
                                                    "DOCUMENTO_TIPO NUMERO_DOCUMENTO IVA ZONA");
    Table& articles = table(
        "X_KR_ARTICULOS", "IdArticulo Descripcion DescripAbrev IdUnidad idRubro idTipo Pesable TasaIVA Costo Precio1");
    Table& prices =
        table("X_KR_PRECIOS", "IdLista TipoLista IdArticulo Nombre DESCRIPCIONARTICULO ConIVA Costo Utilidad Precio1");

    Table& sheets = table("X_KQ_TROPA_PLANILLA", "IDPLANILLAMATANZA FECHAHORA Usuario");
    Table& lots = table("X_KQ_TROPA",
                        "IdTropa Anio Dte FechaDte FechaVto Comprador CuitComprador Vendedor CuitVendedor "
                        "idProvinciaOrigen Partido transportista patente chofer nroguia corral horaIngreso "
                        "Observaciones DetalleIngreso CodigoDestino kgVivos valorTropa FechaHoraAlta IdPlanillaMatanza "
                        "OrdenPlanilla TieneRemanente Remanente idPlanillaDelRemanente fechahorafinromaneo");
    Table& weighings = table("X_KQ_TROPA_ROMANEO", "idTropa idPlanilla secuencia Categoria kgD kgI CONGELADO");
    Table& offal = table("X_KQ_TROPA_MENUDENCIAS", "IdArticulo secuencia kg FechaElaboracion observaciones");
    Table& halves = table("X_KQ_TROPA_STOCK", "idTropa idPlanilla secuencia lado categoria comprador kg fecha TC "
                                              "NroRemito KgCuarteoIngreso CONGELADO vendedor Anio zona");
    Table& stockEntries =
        table("X_KQ_STOCK", "TC IDCOMPROBANTE FECHA IDARTICULO DESCRIPCION IDUNIDAD CANTIDADUD "
                            "CANTIDAD CANT_KG CANT_BL IDDEPOSITO IDMOTIVOSTOCK UNEGOCIO CONTROLADOPOR");

    Table& notes = table("X_KQ_CPTE", "TC IDCOMPROBANTE FECHA CUENTA Nombre transporte_nombre factura fecha_fac");
    Table& noteLines =
        table("X_KQ_CPTEINSUMOS", "TC IDCOMPROBANTE IDCOMPLEMENTO SECUENCIA IDARTICULO cantidad CANT_BL");
    Table& invoicedLines =
        table("VT_X_KQ_INSUMOS_APLICACION", "TCO_ORIGEN IDCOMPROBANTEORIGEN IDARTICULO CANTIDADAPLICADA");

    Table& quarters = table("X_KQ_TROPA_CUARTEODESP",
                            "IDTROPA IDPLANILLA SECUENCIA IDARTICULO KG FECHAELABORACION FechaAlta TC IDCOMPROBANTE "
                            "CONGELADO ALVACIO FechaEmpaque Etiquetas Observaciones comprador vendedor zona");
    Table& orders = table("X_KQ_TROPA_EMPAQUE_CAB",
                          "IDPREPARACION FECHA_INICIO FECHA_FINALIZACION USUARIO CONTROLADOPOR OBSERVACIONES DEPOSITO");
    Table& boxes = table("X_KQ_TROPA_EMPAQUE", "idpreparacion IDTROPA IDPLANILLA ORDEN SECUENCIA idArticulo KG Bultos "
                                               "congelado alvacio FechaElaboracion FechaAlta TC IdComprobante");
};

} // namespace sample
