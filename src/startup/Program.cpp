#include "startup/Program.h"

#include "app/Connections.h"
#include "app/WindowLook.h"
#include "platform/text/Codes.h"
#include "startup/Startup.h"

#include <QApplication>

#include <cstdlib>

const ScreenChoice* findScreen(const std::vector<ScreenChoice>& screens, const QString& name) {
    const auto found =
        std::ranges::find_if(screens, [&](const ScreenChoice& screen) { return sameText(QString(screen.name), name); });
    return found == screens.end() ? nullptr : &*found;
}

int runProgram(const std::function<Form&()>& firstScreen) {
    const bool shown = forms::guarded([&] {
        InicioSistema();
        AplicarSkin();
        Form& screen = firstScreen();
        screen.setEndsProgram(true);
        screen.showModeless();
    });
    const int exitCode = shown && !forms::requestedExit() ? QApplication::exec() : EXIT_FAILURE;
    closeConnections();
    return forms::requestedExit().value_or(exitCode);
}
