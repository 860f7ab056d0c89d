#include "platform/os/CryptoModule.h"

#include "platform/os/SharedLibrary.h"
#include "platform/text/Error.h"

#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

namespace os::crypto {
namespace {

struct Opened {
    Module functions;
    Release release;
};

Opened open(const QString& file) {
    const SharedLibrary library(file);
    Opened opened{.functions = {.transform = library.function<Transform>(kTransform),
                                .random = library.function<Random>(kRandom),
                                .sign = library.function<Sign>(kSign),
                                .cipher = nullptr},
                  .release = library.function<Release>(kRelease)};
    opened.functions.cipher = library.function<Fetch>(kFetch)();
    return opened;
}

bool started = false;
std::thread opening;
std::optional<Opened> opened;

void awaitOpening() {
    if (opening.joinable())
        opening.join();
}

void releaseCipher() {
    awaitOpening();
    if (opened && opened->functions.cipher != nullptr)
        opened->release(const_cast<void*>(std::exchange(opened->functions.cipher, nullptr)));
}

} // namespace

void openEarly() {
    if (std::exchange(started, true))
        return;
    // Registered before the thread starts, so that an early end of the program waits for it.
    std::atexit(releaseCipher);
    opening = std::thread([file = programModule(kModule)] {
        try {
            opened = open(file);
        } catch (const Error&) {
            // Opened again at the first use, where the failure is told.
        }
    });
}

const Module& module() {
    awaitOpening();
    if (!opened)
        opened = open(programModule(kModule));
    return opened->functions;
}

} // namespace os::crypto
