#pragma once

// Where the event loop enters the program's code. No exception may cross back, so every handler is connected here.

#include <QObject>

#include <functional>
#include <optional>
#include <type_traits>

class QAbstractButton;
class QAction;

namespace forms {

using Handler = std::function<void()>;

/// Runs a handler on behalf of the event loop; an error that it lets out is shown once. False when it did not finish.
bool guarded(const Handler& handler, const QString& routine = {});

/// `QObject::connect`, guarded. The handler takes all of the signal's arguments or none.
///
///     forms::on(m_year, &QComboBox::currentIndexChanged, this, [this] { reload(); });
template <class Sender, class Signal, class Function>
void on(const Sender* sender, Signal signal, const QObject* receiver, Function handler) {
    if constexpr (std::is_invocable_v<Function>) {
        QObject::connect(sender, signal, receiver, [handler] { guarded(handler); });
    } else {
        [&]<class Owner, class... Args>(void (Owner::*)(Args...)) {
            QObject::connect(sender, signal, receiver, [handler](Args... args) { guarded([&] { handler(args...); }); });
        }(signal);
    }
}

void onClick(QAbstractButton* button, Handler handler);
void onClick(QAction* action, Handler handler);

/// Runs `handler`, guarded, once the current event is over, unless `receiver` is gone by then.
void later(const QObject* receiver, Handler handler);

/// Deletes `object` when no handler is running any more: one that yields to the event loop may still be using it.
void dispose(QObject* object);

/// The exit code, once a handler has called `endProgram`.
std::optional<int> requestedExit();
/// Carries such a request past a nested event loop, by throwing `ProgramEnd` again.
void leaveIfEnding();
/// For a process that outlives the program's end, as the tests do: event loops run again.
void revokeExit();

} // namespace forms
