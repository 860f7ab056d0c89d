#pragma once

#include <QString>

#include <optional>

/// The button that closed a message box.
enum class Answer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Warning, Information };

struct Message {
    QString text;
    /// Empty for the program's name.
    QString title = {};
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    /// The button that Enter presses; the first one when none is named.
    Answer preselected = Answer::None;
    /// False when no answer is harmless: Escape and the window's close button then do nothing.
    bool dismissible = true;
};

struct Prompt {
    QString text;
    QString title = {};
    QString initial = {};
    bool masked = false;
};

/// What Escape and the window's close button answer: always the button that does the least.
Answer dismissal(Buttons buttons);

/// Shows a modal message box.
Answer showMessage(const Message& message);
Answer showMessage(const QString& text, Icon icon, const QString& title = {});
/// Whether the operator answers Yes to a Yes/No box.
bool confirm(const QString& question, const QString& title, Icon icon = Icon::Question,
             Answer preselected = Answer::Yes);
/// Shows a modal input box; nothing when it is cancelled.
std::optional<QString> askText(const Prompt& prompt);

/// While one exists, the boxes that only tell something (an OK button alone) wait, and are shown when the last one
/// ends, in their order: a save holds one around its transaction, so that no box keeps the database's write lock from
/// the other stations while it waits for the operator. A question is still asked at once.
///
///     const HeldMessages held;   // before the transaction, so that it ends after it
///     Transaction transaction = gBase().transaction();
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    /// Whether a box that only tells waits now.
    static bool holding();
};

/// Says that a window which waits for the operator opens now: a lookup list or any other modal form, a file or print
/// dialog. `name` is its window's or its dialog's name. The boxes above say so of themselves.
void announceDialog(const QString& name);

/// Stands in for the operator: while one exists, every message and input box goes to it instead of the screen, and
/// it hears of every other dialog that opens.
class MessageSeam {
public:
    MessageSeam();
    virtual ~MessageSeam();
    MessageSeam(const MessageSeam&) = delete;
    MessageSeam& operator=(const MessageSeam&) = delete;

    /// For a box with a window of its own, which must then go through `showMessage` instead.
    static bool inPlace();

    virtual Answer answer(const Message& message) = 0;
    virtual std::optional<QString> answer(const Prompt& prompt) = 0;
    /// A dialog that is not a box opens (see `announceDialog`); it is answered on the screen, as usual.
    virtual void opening(const QString& /*name*/) {}

private:
    MessageSeam* m_outer;
};
