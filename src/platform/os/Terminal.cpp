#include "platform/os/Terminal.h"

#include <termios.h>
#include <unistd.h>

namespace os {
namespace {

/// Gives whether typing was shown before.
bool showTyping(bool shown) {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0)
        return false;
    const bool wasShown = (modes.c_lflag & ECHO) != 0;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    modes.c_lflag |= shown ? ECHO : ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return wasShown;
}

} // namespace

bool inputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

HiddenTyping::HiddenTyping() : m_wasShown(showTyping(false)) {}

HiddenTyping::~HiddenTyping() {
    if (m_wasShown)
        showTyping(true);
}

} // namespace os
