#pragma once

#include "platform/forms/Messages.h"
#include "platform/text/Error.h"

#include <functional>

/// Tells the operator of an error and gives the answer; `ReportaError` and `MostrarError` are the usual ones.
using ErrorDialog = std::function<Answer(const Error&)>;

enum class StepResult { Done, Ignored, Aborted };

/// Says whether the program's connection is inside a transaction. The data-access layer hands it in as it makes that
/// connection; until then none is open.
void setTransactionProbe(std::function<bool()> probe);

/// Runs one step of a procedure (a query, a file, a request). When it throws, the dialog decides: Retry runs it
/// again, Ignore goes on without it, and any other answer asks the caller to leave.
///
/// Inside a transaction a failure is not the dialog's: it would wait for the operator with the transaction's locks
/// held, so the failure is thrown on, as it came, to the transaction's owner, who tells once it has rolled back. A
/// transaction that the step itself holds has rolled back by the time the dialog comes.
///
///     if (runStep(reportedAs("Cfg"), [&] { rows = open(); }) == StepResult::Aborted)
///         return;
StepResult runStep(const ErrorDialog& dialog, const std::function<void()>& step);

/// For a step whose error says enough to the operator, with nothing to retry (a statement refused, a file that would
/// not open): runs `step`, and says whether it got through. When it throws an `Error`, its own text, after `lead`, is
/// shown in a box with `icon` and `title` (the program's name when empty) once the step has unwound, so that its
/// transaction is rolled back before the box waits for the operator. Inside a transaction that the caller holds, the
/// box waits for its end when the caller holds the boxes too (`HeldMessages`); otherwise the error is thrown on, as
/// `runStep` does. Nothing is logged: the operator has read it. Any other exception is a fault of the program, for the
/// handler's error box.
///
///     if (!tellingErrors([&] { store(record); }, Icon::Critical, "Aviso"))
///         return;
bool tellingErrors(const std::function<void()>& step, Icon icon = Icon::None, const QString& title = {},
                   const QString& lead = {});

/// For steps that only log or tidy up: runs `step`, and says whether it got through without an error. A failure is
/// written to the error log under `routine`, so what is usual (a file not kept yet, a setting never stated) is decided
/// before, without an exception. A programming error (a broken precondition, an index out of range, a bad
/// access) is not caught: it reaches the handler's error box like any other fault of the program. Nor is a failure of
/// the database inside a transaction: the server may have ended the transaction with it, and what the owner wrote next
/// would be kept without what came before, so it goes to the owner as in `runStep`.
bool ignoringErrors(const QString& routine, const std::function<void()>& step);

/// Unwinds to the event loop when the program must end at once. No step or error handler stops it.
struct ProgramEnd {
    int exitCode = 0;
};

/// Leaves every event loop and throws `ProgramEnd`.
[[noreturn]] void endProgram(int exitCode = 0);
