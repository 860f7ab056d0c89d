// From the launch of a process to the painted lot screen, on the big plant.

#include "app/WindowLook.h"
#include "faena-bench/Keys.h"
#include "faena-bench/Launch.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "lots/frmTropaABM.h"
#include "startup/Program.h"
#include "startup/Startup.h"

#include <QCoreApplication>

namespace bench {
namespace {

/// The launch string of the run, for each process: saving a user is the bench's work, not the program's.
constexpr auto kLoginVariable = "FAENA_BENCH_LOGIN";

} // namespace

void prepareStart() {
    qputenv(kLoginVariable, launchString(plant(kBigPlant)).toUtf8());
}

double start() {
    // As the program itself starts.
    InicioSistema({.CadenaParametros = qEnvironmentVariable(kLoginVariable)});
    AplicarSkin();
    Form& screen = make<frmTropaABM>();
    screen.showModeless();
    paint(screen);
    const double taken = millisecondsSinceLaunch();
    require(taken > 0 && box(screen, "FechaDte").isVisible(), "the lot screen is not shown");
    return taken;
}

double bareStart() {
    return launch(QCoreApplication::applicationDirPath() + "/empty-window", {}).milliseconds;
}

} // namespace bench
