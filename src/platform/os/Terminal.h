#pragma once

// The terminal that a command-line tool is run from.

namespace os {

/// Whether standard input is typed by someone, rather than piped in.
bool inputIsTerminal();

/// While it lives, the terminal shows nothing of what is typed but the end of the line.
class HiddenTyping {
public:
    HiddenTyping();
    ~HiddenTyping();
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

private:
    bool m_wasShown;
};

} // namespace os
