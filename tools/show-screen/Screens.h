#pragma once

// Every screen of the program, those that no menu opens too.

#include "startup/Program.h"

/// A screen that has several modes gets a line for each, named "class:mode".
std::vector<ScreenChoice> screens();
