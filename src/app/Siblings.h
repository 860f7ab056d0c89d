#pragma once

#include <QString>

/// Starts a sibling program on this program's database, as the logged user, and does not wait for it. `programa` is
/// "SHELL:" and a name in the program folder or a path. A `parametro` of several words loses the first. Reports its own
/// failures, and says whether the program started.
bool MenuExes(const QString& programa, const QString& parametro = {});
