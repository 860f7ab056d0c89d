#include "app/BusinessUnit.h"
#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/forms/Look.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"

namespace {

constexpr const char* kFirstBusinessUnit = "   1";
constexpr int kDefaultVatCondition = 1;

/// What the load reads, the company's data for a business unit without its own among them.
constexpr const char* kLoadedKeys[] = {
    "MostrarStockenConsultas",
    "TituloClientes",
    "TituloProveedores",
    "EXIGECLAVECONSULTALIKEARTICULOS",
    "CantidadDecimales",
    "SS_CONFIDENCIALIDAD",
    "CONDIVAEMPRESA",
    "NOMBRE",
    "cuit",
    "INICIOACTIVIDADES",
    "NROINGRESOSBRUTOS",
    "CALLE",
    "NUMERO",
    "PISO",
    "Departamento",
    "UNIDADDEMEDIDA_KG",
    "RazonSocialPorUneg",
    "CFondo",
    "UTILIZARFECHADIA",
    "AsignacionAutomaticaDeLoteING",
    "AsignacionAutomaticaDeLoteINGOP",
};

QString businessUnitOf(const QString& user) {
    QString unit;
    ignoringErrors("businessUnitOf", [&] {
        const Recordset row = gBase().AbrirRecordset(
            sql::format("Select * from ta_usuarios  with(nolock)  where Nombre = ?", user.trimmed()));
        if (!row.Eof())
            unit = row["UNegocio"].toText();
    });
    return unit.isEmpty() ? kFirstBusinessUnit : unit;
}

/// 0 for a setting that is missing or far too large.
int wholeSetting(const QString& key) {
    int number = 0;
    ignoringErrors("wholeSetting", [&] { number = Utilidades::AEntero(Cfg(key)); });
    return number;
}

} // namespace

void loadUserSettings() {
    GlobalSettings& settings = gSettings();
    settings.gUnidadNegocio = businessUnitOf(UsuarioLogeado());
    settings.gCondicionIva = wholeSetting("CONDIVAEMPRESA");
    ignoringErrors("loadUserSettings", [&] { DatosUnidadNegocio(settings.gUnidadNegocio); });
    if (settings.gCondicionIva == 0)
        settings.gCondicionIva = kDefaultVatCondition;
}

void CargarConfiguracion() {
    const SettingsRead together(kLoadedKeys);
    GlobalSettings& settings = gSettings();
    settings.gMostrarStockenConsultas = settingIsYes("MostrarStockenConsultas");
    settings.gTituloClientes = Cfg("TituloClientes").trimmed();
    settings.gTituloProveedores = Cfg("TituloProveedores").trimmed();
    settings.gExigeClaveConsultaLikeArticulos = settingIsYes("EXIGECLAVECONSULTALIKEARTICULOS");
    settings.gCantidadDecimales = wholeSetting("CantidadDecimales");
    gSSConfidencialidad() = settingIsYes("SS_CONFIDENCIALIDAD");
    loadUserSettings();
    settings.gUnidadMedidaKG = Cfg("UNIDADDEMEDIDA_KG").trimmed();
    settings.gRazonSocialPorUneg = sameCode(Cfg("RazonSocialPorUneg"), u"SI");
    const int focusColour = wholeSetting("CFondo");
    forms::setFocusColour(focusColour == 0 ? QColor(Qt::cyan) : forms::colour(focusColour));
    settings.gUtilizarFechaDia = settingIsYes("UTILIZARFECHADIA");
    settings.gAsignacionAutomaticaDeLoteING = settingIsYes("AsignacionAutomaticaDeLoteING");
    settings.gAsignacionAutomaticaDeLoteINGOP = settingIsYes("AsignacionAutomaticaDeLoteINGOP");
}
