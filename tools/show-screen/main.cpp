// For development: the ordinary start-up, then any screen by its class name, those that no menu opens too.

#include "platform/forms/Application.h"
#include "show-screen/Screens.h"

#include <cstdio>

namespace {

constexpr int kBadUsage = 2;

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
