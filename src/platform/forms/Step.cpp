#include "platform/forms/Step.h"

#include "platform/data/DbError.h"
#include "platform/forms/ErrorReporter.h"

#include <QCoreApplication>

#include <optional>
#include <typeinfo>
#include <utility>
#include <variant>

namespace {

std::function<bool()>& transactionProbe() {
    static std::function<bool()> probe;
    return probe;
}

/// Asked before a step rather than after its failure: a failure that loses the link takes the transaction with it,
/// and is still its owner's to tell.
bool insideTransaction() {
    return transactionProbe() && transactionProbe()();
}

/// Nothing when `step` got through; inside a transaction its failure is thrown on.
std::optional<Error> failureOf(const std::function<void()>& step) {
    const bool inside = insideTransaction();
    try {
        step();
        return std::nullopt;
    } catch (const Error& error) {
        if (inside)
            throw;
        return error;
    } catch (const std::exception& unexpected) {
        if (inside)
            throw;
        return Error(errors::kInternal, QString::fromLocal8Bit(unexpected.what()));
    }
}

/// A broken precondition, an index out of range or a bad access: a fault of the program, which no tidy-up may hide.
bool isProgrammingError(const std::exception& error) {
    return dynamic_cast<const std::logic_error*>(&error) || dynamic_cast<const std::bad_optional_access*>(&error) ||
           dynamic_cast<const std::bad_variant_access*>(&error) || dynamic_cast<const std::bad_cast*>(&error) ||
           dynamic_cast<const std::bad_function_call*>(&error);
}

} // namespace

void setTransactionProbe(std::function<bool()> probe) {
    transactionProbe() = std::move(probe);
}

StepResult runStep(const ErrorDialog& dialog, const std::function<void()>& step) {
    while (const auto failure = failureOf(step)) {
        const Answer answer = dialog(*failure);
        if (answer != Answer::Retry)
            return answer == Answer::Ignore ? StepResult::Ignored : StepResult::Aborted;
    }
    return StepResult::Done;
}

bool tellingErrors(const std::function<void()>& step, Icon icon, const QString& title, const QString& lead) {
    const bool inside = insideTransaction();
    try {
        step();
        return true;
    } catch (const Error& error) {
        if (inside && !HeldMessages::holding())
            throw;
        showMessage(lead + error.description(), icon, title);
        return false;
    }
}

bool ignoringErrors(const QString& routine, const std::function<void()>& step) {
    const bool inside = insideTransaction();
    try {
        step();
        return true;
    } catch (const Error& error) {
        if (inside && dynamic_cast<const DatabaseError*>(&error))
            throw;
        logError(routine, "(" + QString::number(error.number()) + ") " + error.description());
    } catch (const std::exception& unexpected) {
        if (isProgrammingError(unexpected))
            throw;
        logError(routine, QString::fromLocal8Bit(unexpected.what()));
    }
    return false;
}

void endProgram(int exitCode) {
    QCoreApplication::exit(exitCode);
    throw ProgramEnd{exitCode};
}
