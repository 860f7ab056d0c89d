#pragma once

#include "platform/forms/Messages.h"
#include "support/Printers.h"

#include <deque>
#include <functional>
#include <vector>

/// Answers message and input boxes for a test, in the order expected. A box that was not expected fails the test,
/// and so does an expected one that never came.
class Boxes : public MessageSeam {
public:
    ~Boxes() override;

    /// The next box holds `part` in its title or its text. Without an `answer` it is dismissed: OK, No, Abort...
    /// `meanwhile` runs while the box is shown, as another station would.
    void expect(const QString& part, Answer answer = Answer::None, std::function<void()> meanwhile = {});
    /// The next box is an input box; nothing for `typed` cancels it.
    void expectPrompt(const QString& part, const std::optional<QString>& typed);
    /// From now on boxes that were not expected are dismissed without failing the test.
    void tolerateOthers() { m_tolerant = true; }
    /// Any box shown while `holds` answers true fails the test, expected or not, tolerated or not: `state` says why.
    /// So does any other dialog that opens then, a lookup list, a file or print dialog, a modal form.
    void forbidWhile(std::function<bool()> holds, const QString& state);
    /// Fails the test when an expected box has not come yet.
    void verify();

    const std::vector<Message>& shown() const { return m_shown; }
    /// An empty message when there was none.
    Message last() const { return m_shown.empty() ? Message{} : m_shown.back(); }

private:
    struct Expected {
        QString part;
        Answer answer = Answer::None;
        std::optional<QString> typed = {};
        std::function<void()> meanwhile = {};
    };

    Answer answer(const Message& message) override;
    std::optional<QString> answer(const Prompt& prompt) override;
    void opening(const QString& name) override;
    Expected take(const Message& message);

    std::deque<Expected> m_expected;
    std::vector<Message> m_shown;
    bool m_tolerant = false;
    std::function<bool()> m_forbidden;
    QString m_forbiddenState;
};
