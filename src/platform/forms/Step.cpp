#include "platform/forms/Step.h"

#include <QCoreApplication>

namespace {

std::optional<Error> failureOf(const std::function<void()>& step) {
    try {
        step();
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& unexpected) {
        return Error(errors::kInternal, QString::fromLocal8Bit(unexpected.what()));
    }
}

} // namespace

StepResult runStep(const ErrorDialog& dialog, const std::function<void()>& step) {
    while (const auto failure = failureOf(step)) {
        const Answer answer = dialog(*failure);
        if (answer != Answer::Retry)
            return answer == Answer::Ignore ? StepResult::Ignored : StepResult::Aborted;
    }
    return StepResult::Done;
}

bool ignoringErrors(const std::function<void()>& step) {
    return !failureOf(step);
}

void endProgram(int exitCode) {
    QCoreApplication::exit(exitCode);
    throw ProgramEnd{exitCode};
}
