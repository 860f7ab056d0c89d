#include "app/ProgramState.h"
#include "lots/frmTropaABM.h"
#include "platform/forms/Application.h"
#include "platform/text/Error.h"
#include "slaughter/frmPlanillaMatanza.h"
#include "startup/Program.h"
#include "stock/StockScreens.h"
#include "trace/FrmTrazabilidadEtiqueta.h"
#include "trace/frmTrazabilidadTropas.h"

namespace {

/// The first screen of each launch mode. The one of the empty mode also serves any mode that is not listed.
std::vector<ScreenChoice> launchModes() {
    return {
        {"", make<frmTropaABM>},
        {"STOCK", stock::carcassSheet},
        {"E", stock::boxSheet},
        {"C", stock::quarterSheet},
        {"T", make<frmTrazabilidadTropas>},
        {"TE", make<FrmTrazabilidadEtiqueta>},
        {"R", frmPlanillaMatanza::forReprinting},
    };
}

Form& firstScreen() {
    const std::vector<ScreenChoice> modes = launchModes();
    for (const QString& mode : {gState().ParametroAdicional, QString()}) {
        if (const ScreenChoice* screen = findScreen(modes, mode))
            return screen->open();
    }
    throw Error(errors::kInvalidArgument, "No hay una pantalla para el modo \"" + gState().ParametroAdicional + '"');
}

} // namespace

int main(int argc, char** argv) {
    const Application application(argc, argv);
    return runProgram(firstScreen);
}
