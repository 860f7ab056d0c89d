#include "app/BusinessUnit.h"

#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

namespace {

/// What the unit has of its own.
BusinessUnit ownData(const QString& code) {
    BusinessUnit unit;
    if (code.isEmpty())
        return unit;
    const Recordset row = gBase().findRow("x_ks_unidadNegocio", Utilidades::FormatoCodigo(code), "codigo");
    if (row.Eof())
        return unit;

    unit.PuntoDeVenta = row["PDV"].toText().trimmed();
    unit.Cuit = row["Cuit"].toText();
    if (unit.Cuit.isEmpty())
        return unit;

    const auto setting = [&](const char* prefix) { return Cfg(prefix + code.trimmed()).trimmed(); };
    unit.RazonSocial = row["razon_social"].toText();
    unit.InicioActividades = setting("INICIO_ACTIVIDADES_UN_");
    unit.IngresosBrutos = setting("INGRESOS_BRUTOS_UN_");
    unit.CondicionIva = setting("CONDICIONIVA_UN_");
    unit.Domicilio = setting("DOMICILIO_UN_");
    return unit;
}

void completeFromCompany(BusinessUnit& unit) {
    if (unit.RazonSocial.isEmpty())
        unit.RazonSocial = Cfg("NOMBRE");
    if (unit.Cuit.isEmpty())
        unit.Cuit = Cfg("cuit");
    if (unit.CondicionIva.isEmpty())
        unit.CondicionIva = Cfg("CONDIVAEMPRESA");
    if (unit.InicioActividades.isEmpty())
        unit.InicioActividades = Cfg("INICIOACTIVIDADES").trimmed();
    if (unit.IngresosBrutos.isEmpty())
        unit.IngresosBrutos = Cfg("NROINGRESOSBRUTOS").trimmed();
    if (unit.Domicilio.isEmpty())
        unit.Domicilio = Cfg("CALLE") + ' ' + Cfg("NUMERO") + "  " + Cfg("PISO") + ' ' + Cfg("Departamento");
}

} // namespace

BusinessUnit DatosUnidadNegocio(const QString& codigo) {
    BusinessUnit unit = ownData(codigo);
    completeFromCompany(unit);
    gSettings().gCondicionIvaTexto = unit.CondicionIva;
    // A plant that never stated its condition is usual; the caller keeps the number it had decided.
    if (regional::parseNumber(unit.CondicionIva))
        gSettings().gCondicionIva = Utilidades::AEntero(unit.CondicionIva);
    return unit;
}
