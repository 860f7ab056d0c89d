#pragma once

// The error box of the shared modules, and its log.

#include "platform/forms/Step.h"

/// Shows the error, adds it and the answer to TPERR.LOG in the temporary folder, and gives the answer.
/// An error numbered 0 is none: no box, no line, `Answer::None`.
Answer ReportaError(const Error& CodErr, const QString& Rutina = {}, Buttons Botones = Buttons::AbortRetryIgnore);

/// `ReportaError` as the dialog of a `runStep`.
ErrorDialog reportedAs(const QString& Rutina, Buttons Botones = Buttons::AbortRetryIgnore);

/// Adds a line to that log, for a failure that has a box of its own.
void logError(const QString& routine, const QString& message);

inline constexpr const char* kErrorLogName = "TPERR.LOG";

/// What tells one error reporter from another.
struct ErrorReporter {
    /// Ends the box's title, so that support knows which log to ask for.
    int mark = 0;
    QString logPath;

    /// A log that cannot be written only loses its line.
    Answer report(const Error& error, const QString& routine, Buttons buttons) const;
};
