#include "support/Boxes.h"

Boxes::~Boxes() {
    verify();
}

void Boxes::expect(const QString& part, Answer answer, std::function<void()> meanwhile) {
    m_expected.push_back({.part = part, .answer = answer, .meanwhile = std::move(meanwhile)});
}

void Boxes::expectPrompt(const QString& part, const std::optional<QString>& typed) {
    m_expected.push_back({.part = part, .typed = typed});
}

void Boxes::forbidWhile(std::function<bool()> holds, const QString& state) {
    m_forbidden = std::move(holds);
    m_forbiddenState = state;
}

void Boxes::verify() {
    for (const Expected& missing : m_expected)
        ADD_FAILURE() << "No box came with \"" << missing.part << '"';
    m_expected.clear();
}

void Boxes::opening(const QString& name) {
    if (m_forbidden && m_forbidden())
        ADD_FAILURE() << "Dialog \"" << name << "\" opened while " << m_forbiddenState;
}

Boxes::Expected Boxes::take(const Message& message) {
    m_shown.push_back(message);
    if (m_forbidden && m_forbidden())
        ADD_FAILURE() << "Box \"" << message.title << "\" shown while " << m_forbiddenState << ": " << message.text;
    if (!m_expected.empty()) {
        Expected next = m_expected.front();
        if (message.title.contains(next.part) || message.text.contains(next.part)) {
            m_expected.pop_front();
            return next;
        }
    }
    if (!m_tolerant)
        ADD_FAILURE() << "Unexpected box \"" << message.title << "\": " << message.text;
    return {};
}

Answer Boxes::answer(const Message& message) {
    const Expected expected = take(message);
    if (expected.meanwhile)
        expected.meanwhile();
    return expected.answer == Answer::None ? dismissal(message.buttons) : expected.answer;
}

std::optional<QString> Boxes::answer(const Prompt& prompt) {
    return take({.text = prompt.text, .title = prompt.title}).typed;
}
