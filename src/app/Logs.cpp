#include "app/Logs.h"

#include "app/ListaCampos.h"
#include "app/ProgramState.h"
#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/os/Folders.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"

using Utilidades::CortarTexto;

namespace {

constexpr int kDescriptionWidth = 250;
constexpr int kDetailWidth = 255;
constexpr int kAccountWidth = 15;

const char* codeOf(ActionKind kind) {
    constexpr std::array kCodes{"A", "M", "B", "ER"};
    return kCodes.at(static_cast<size_t>(kind));
}

} // namespace

void RegistraErrorSQL(const QString& Sql, const QString& Proceso, int NativeError, const QString& Descripcion) {
    ListaCampos row;
    row.addVerbatim("Proceso", Proceso.isEmpty() ? os::programName() : Proceso)
        .addVerbatim("fecha", workstationMinute())
        .addVerbatim("Error", NativeError)
        .addVerbatim("Descripcion", CortarTexto(Descripcion, kDescriptionWidth))
        .addVerbatim("Sql", Sql)
        .addVerbatim("PC", UtilSistema::NombreEquipo())
        .addVerbatim("Usuario", UsuarioLogeado());
    std::ignore = gBase().EjecutaConsultaSQL(ArmaSentenciaSQL(row, "AUX_ERR"));
}

void RegistraAccion(const LoggedAction& action) {
    ListaCampos row;
    row.addVerbatim("TC", Utilidades::FormatoCodigo(action.TC.trimmed()))
        .addVerbatim("IdComprobante", action.IdComprobante)
        .addVerbatim("IdComplemento", action.IdComplemento)
        .addVerbatim("Tipo_accion", codeOf(action.kind))
        .addVerbatim("FECHAHORA", FechaServidor())
        .addVerbatim("Usuario", UsuarioLogeado())
        .addVerbatim("PC", UtilSistema::NombreEquipo())
        .addVerbatim("SYSTEMUSER", CortarTexto(action.Detalle, kDetailWidth).trimmed())
        .addVerbatim("Proceso", CortarTexto(os::programName() + ' ' + gState().ParametroAdicional, kDetailWidth))
        .addVerbatim("ProcesoLote", "")
        .addVerbatim("Cuenta", CortarTexto(action.Cuenta.trimmed(), kAccountWidth).trimmed());
    std::ignore = gBase().EjecutaConsultaSQL(ArmaSentenciaSQL(row, "X_KQ_CPTEACCIONES"));
}
