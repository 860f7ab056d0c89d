#pragma once

// Starting other programs. No shell takes part: each argument arrives as it is.
// A program that cannot be started throws Error.

#include <QStringList>

namespace os {

/// Starts the program and leaves it running on its own.
void startProgram(const QString& path, const QStringList& arguments = {});

/// Runs the program to its end and returns its exit code; -1 when it crashed. Meanwhile windows are
/// repainted, and what is typed at them is dropped.
int runProgram(const QString& path, const QStringList& arguments = {});

} // namespace os
