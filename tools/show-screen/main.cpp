// For development: the ordinary start-up, then any screen by its class name, those that no menu opens too.

#include "app/ProgramState.h"
#include "articles/FrmArtAlta.h"
#include "lots/frmConfigTropa.h"
#include "lots/frmTropaABM.h"
#include "lots/frmTropaManual.h"
#include "packing/frmEmpaque2024.h"
#include "parties/FrmCliEventual.h"
#include "parties/FrmCompradores.h"
#include "parties/frmVerIMagen.h"
#include "platform/forms/Application.h"
#include "slaughter/frmPlanillaMatanza.h"
#include "startup/Program.h"
#include "stock/StockScreens.h"
#include "trace/FrmTrazabilidadEtiqueta.h"
#include "trace/frmDevolucionTropa.h"
#include "trace/frmDevolucionesTropa.h"
#include "trace/frmTrazabilidadTropas.h"
#include "widgets/frmPlanillaDatos.h"

#include <cstdio>

namespace {

constexpr int kBadUsage = 2;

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

/// A screen that has several modes gets a line for each, named "class:mode".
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

} // namespace

int main(int argc, char** argv) {
    const std::vector<ScreenChoice> known = screens();
    const ScreenChoice* screen = argc > 1 ? findScreen(known, QString::fromLocal8Bit(argv[1])) : nullptr;
    if (!screen) {
        std::fputs("usage: show-screen CLASS \"<launch string>\"\nCLASS is one of:\n", stderr);
        for (const ScreenChoice& choice : known)
            std::fprintf(stderr, "  %s\n", choice.name);
        return kBadUsage;
    }
    const Application application(argc, argv);
    return runProgram(screen->open);
}
