#pragma once

// What the programs that open a screen have in common.

#include "platform/forms/Form.h"

#include <vector>

/// One line of a program's table of screens.
struct ScreenChoice {
    const char* name;
    /// Gives the screen, set up but not yet shown; `make<Screen>` when there is nothing to set.
    Form& (*open)();
};

template <class Screen>
Form& make() {
    return forms::screen<Screen>();
}

/// The line called `name`, letter case aside; null when there is none.
const ScreenChoice* findScreen(const std::vector<ScreenChoice>& screens, const QString& name);

/// Runs the start-up, shows the screen that `firstScreen` then gives, and returns the exit code when it is closed.
int runProgram(const std::function<Form&()>& firstScreen);
