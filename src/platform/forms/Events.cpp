#include "platform/forms/Events.h"

#include "platform/forms/Guards.h"
#include "platform/forms/Utilidades.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace forms {

namespace {

int handlersRunning = 0;
QList<QPointer<QObject>> awaitingDisposal;
std::optional<int> exitCode;

void disposeWhenIdle() {
    if (handlersRunning > 0)
        return;
    for (const QPointer<QObject>& object : std::exchange(awaitingDisposal, {})) {
        if (object)
            object->deleteLater();
    }
}

} // namespace

bool guarded(const Handler& handler, const QString& routine) {
    ++handlersRunning;
    const auto finish = qScopeGuard([] {
        --handlersRunning;
        disposeWhenIdle();
    });
    // Part of the handler has run by now, so there is nothing sound to retry or to skip.
    const auto show = [&](const Error& error) { return Utilidades::MostrarError(error, routine, Buttons::Ok); };
    try {
        return runStep(show, handler) == StepResult::Done;
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
        return false;
    } catch (const WorkStopped&) {
        return false;
    }
}

void onClick(QAbstractButton* button, Handler handler) {
    on(button, &QAbstractButton::clicked, button, std::move(handler));
}

void onClick(QAction* action, Handler handler) {
    on(action, &QAction::triggered, action, std::move(handler));
}

void later(const QObject* receiver, Handler handler) {
    QTimer::singleShot(0, receiver, [handler = std::move(handler)] { guarded(handler); });
}

void dispose(QObject* object) {
    awaitingDisposal << object;
    disposeWhenIdle();
}

std::optional<int> requestedExit() {
    return exitCode;
}

void leaveIfEnding() {
    if (exitCode)
        throw ProgramEnd{*exitCode};
}

void revokeExit() {
    exitCode.reset();
    // Qt refuses to start any event loop after exit(), until the main one has run again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

} // namespace forms
