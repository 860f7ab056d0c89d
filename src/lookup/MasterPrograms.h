#pragma once

#include <QString>

// The sibling programs that a lookup list can start, without waiting for them.

/// Starts the program in which rows of `table` are added.
void startMasterProgram(const QString& table);
/// Starts the program in which the mask of `table` is edited.
void startMaskEditor(const QString& table);
