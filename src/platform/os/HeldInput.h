#pragma once

// The program's one thread, held by a step that takes a while: what the operator types or clicks meanwhile is not
// carried out once the step ends.

#include <QPointer>
#include <QWidget>

class QEvent;

namespace os {

/// A step that holds the thread, or that runs an event loop taking no input: a request to a web service, a print, a
/// program run to its end, a wait for another station's lock. The keys and clicks that come while it runs are
/// dropped rather than kept for later, and so are those that the window system still has on their way when it ends.
/// A dialog that the step itself opens takes its input as usual.
///
///     const os::HeldInput held;
///     return os::http::post(address, type, body);
class HeldInput {
public:
    HeldInput();
    ~HeldInput();
    Q_DISABLE_COPY_MOVE(HeldInput)

    /// Whether `event` is to be dropped, and reach neither its window nor its receiver. The application object asks
    /// it of every event.
    static bool drops(const QEvent& event);

private:
    /// The dialog that was in front when the step began; one that the step opens is not held.
    QPointer<QWidget> m_modal;
    bool m_holding = false;
};

} // namespace os
