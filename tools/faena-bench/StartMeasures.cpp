// From the launch of a process to the painted lot screen, on the big plant.

#include "app/WindowLook.h"
#include "faena-bench/Keys.h"
#include "faena-bench/Launch.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "lots/frmTropaABM.h"
#include "platform/data/embedded/Embedded.h"
#include "startup/Program.h"
#include "startup/Startup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace bench {
namespace {

/// What the lot screen shows when it opens, as the floor's arguments: its labels, boxes, buttons and tool buttons.
constexpr auto kShownControls = "FAENA_BENCH_LOT_SCREEN_CONTROLS";

template <class Control>
qsizetype shown(const QWidget& screen) {
    const QList<Control*> all = screen.findChildren<Control*>();
    // The box inside a combo is part of the combo.
    return std::ranges::count_if(all, [&](const Control* each) {
        return each->isVisibleTo(&screen) && !qobject_cast<const QComboBox*>(each->parentWidget());
    });
}

Form& showLotScreen() {
    AplicarSkin();
    Form& screen = make<frmTropaABM>();
    screen.showModeless();
    paint(screen);
    return screen;
}

} // namespace

void prepareStart() {
    logIn(plant(kBigPlant));
    const Form& screen = showLotScreen();
    const qsizetype boxes = shown<QLineEdit>(screen) + shown<QPlainTextEdit>(screen) + shown<QComboBox>(screen);
    const qsizetype buttons = shown<QAbstractButton>(screen) - shown<QToolButton>(screen);
    handOn(kShownControls, QString("%1 %2 %3 %4")
                               .arg(shown<QLabel>(screen))
                               .arg(boxes)
                               .arg(buttons)
                               .arg(shown<QToolButton>(screen))
                               .toUtf8());
}

double start() {
    // As the program itself starts.
    InicioSistema({.CadenaParametros = launchString(plant(kBigPlant))});
    const Form& screen = showLotScreen();
    const double taken = millisecondsSinceLaunch();
    require(taken > 0 && box(screen, "FechaDte").isVisible(), "the lot screen is not shown");
    return taken;
}

double bareStart() {
    const QStringList arguments = QStringList{embedded::databasePath(plant(kBigPlant))} +
                                  qEnvironmentVariable(kShownControls).split(u' ', Qt::SkipEmptyParts);
    return launch(QCoreApplication::applicationDirPath() + "/empty-window", arguments).milliseconds;
}

} // namespace bench
