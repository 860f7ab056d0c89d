#pragma once

#include "platform/data/Value.h"
#include "platform/tsql/Scanner.h"

namespace reports {

/// Reads one of the reports' small languages from left to right. What does not fit throws Error, quoting the text.
class Tokens {
public:
    Tokens(const QString& text, int errorNumber);

    bool atEnd() const { return m_next == m_tokens.size(); }
    bool nextIs(tsql::TokenKind kind) const { return !atEnd() && m_tokens[m_next].kind == kind; }
    /// Takes the keyword or symbol if it comes next.
    bool accept(const char* word);
    void expect(const char* word);
    void expectEnd() const;
    QString take(tsql::TokenKind kind);
    /// A quoted text, a date in the form that `sql::literal` writes one, or a number with its sign.
    Value takeLiteral();

    [[noreturn]] void refuse() const;

private:
    QString m_text;
    int m_errorNumber;
    std::vector<tsql::Token> m_tokens;
    size_t m_next = 0;
};

} // namespace reports
