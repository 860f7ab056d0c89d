#include "show-screen/Screens.h"

#include "app/ProgramState.h"
#include "articles/FrmArtAlta.h"
#include "lots/frmConfigTropa.h"
#include "lots/frmTropaABM.h"
#include "lots/frmTropaManual.h"
#include "packing/frmEmpaque2024.h"
#include "parties/FrmCliEventual.h"
#include "parties/FrmCompradores.h"
#include "parties/frmVerIMagen.h"
#include "slaughter/frmPlanillaMatanza.h"
#include "stock/StockScreens.h"
#include "trace/FrmTrazabilidadEtiqueta.h"
#include "trace/frmDevolucionTropa.h"
#include "trace/frmDevolucionesTropa.h"
#include "trace/frmTrazabilidadTropas.h"
#include "widgets/frmPlanillaDatos.h"

namespace {

/// As a lookup opens it: otherwise F2 would hide it, with no caller to go back to.
Form& articleScreen() {
    FrmArtAlta& screen = forms::screen<FrmArtAlta>();
    screen.DesdeConsulta = true;
    return screen;
}

Form& packingStation(const char* launchMode) {
    gState().ParametroAdicional = launchMode;
    return forms::screen<frmEmpaque2024>();
}

} // namespace

std::vector<ScreenChoice> screens() {
    return {
        {"FrmCliEventual", make<FrmCliEventual>},
        {"FrmCliEventual:C",
         []() -> Form& {
             auto& dialog = forms::screen<FrmCliEventual>();
             dialog.esCliente = true;
             return dialog;
         }},
        {"FrmArtAlta", articleScreen},
        {"FrmCompradores", make<FrmCompradores>},
        {"FrmTrazabilidadEtiqueta", make<FrmTrazabilidadEtiqueta>},
        {"frmDevolucionTropa", make<frmDevolucionTropa>},
        {"frmDevolucionesTropa", make<frmDevolucionesTropa>},
        {"frmEmpaque2024", make<frmEmpaque2024>},
        {"frmEmpaque2024:Edita", []() -> Form& { return packingStation("Edita"); }},
        {"frmEmpaque2024:S", []() -> Form& { return packingStation("S"); }},
        {"frmTrazabilidadTropas", make<frmTrazabilidadTropas>},
        {"frmTropaABM", make<frmTropaABM>},
        {"frmVerIMagen", make<frmVerIMagen>},
        {"frmPlanillaDatos", make<frmPlanillaDatos>},
        {"frmTropaEmpaque:C", stock::quarterSheet},
        {"frmTropaEmpaque:E", stock::boxSheet},
        {"frmTropaStock", stock::carcassSheet},
        {"frmConfigTropa", make<frmConfigTropa>},
        {"frmPlanillaMatanza", make<frmPlanillaMatanza>},
        {"frmPlanillaMatanza:R", frmPlanillaMatanza::forReprinting},
        {"frmTropaManual", make<frmTropaManual>},
    };
}
