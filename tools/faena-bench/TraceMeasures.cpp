// The label trace: one half's label, typed as a scanner does.

#include "app/LabelKey.h"
#include "db/DB_Dll.h"
#include "faena-bench/Keys.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "startup/Program.h"
#include "trace/FrmTrazabilidadEtiqueta.h"

#include <QPlainTextEdit>

namespace bench {
namespace {

double traceOn(int halves) {
    logIn(plant(halves));
    Form& screen = make<FrmTrazabilidadEtiqueta>();
    present(screen);
    screen.activateWindow();
    paint(screen);
    // A half from the middle of the plant's life, which has been weighed, stored and most likely delivered.
    const qint64 weighing = gBase().AbrirRecordset("SELECT MAX(ID) / 2 FROM X_KQ_TROPA_ROMANEO")[0].toInteger();
    auto& detail = control<QPlainTextEdit>(screen, "TxtDetalle");
    const double taken = timed([&] {
        enter(screen, "TxtId", halfKey("D", weighing));
        paint(screen);
    });
    require(detail.toPlainText().contains("Lado: D"), "the label was not found: " + detail.toPlainText());
    return taken;
}

} // namespace

double traceLabel() {
    return traceOn(kBigPlant);
}

double traceLabelOnSmallPlant() {
    return traceOn(kSmallPlant);
}

} // namespace bench
