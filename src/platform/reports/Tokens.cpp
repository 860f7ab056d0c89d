#include "platform/reports/Tokens.h"

#include "platform/data/Sql.h"
#include "platform/text/Error.h"

namespace reports {

Tokens::Tokens(const QString& text, int errorNumber)
    : m_text(text), m_errorNumber(errorNumber), m_tokens(tsql::scan(text)) {}

bool Tokens::accept(const char* word) {
    const bool found = !atEnd() && m_tokens[m_next].is(word);
    m_next += found ? 1 : 0;
    return found;
}

void Tokens::expect(const char* word) {
    if (!accept(word))
        refuse();
}

void Tokens::expectEnd() const {
    // The scanner drops comments, which have no place here.
    if (!atEnd() || (!m_tokens.empty() && !m_text.sliced(m_tokens.back().end()).trimmed().isEmpty()))
        refuse();
}

QString Tokens::take(tsql::TokenKind kind) {
    if (!nextIs(kind))
        refuse();
    return m_tokens[m_next++].text;
}

Value Tokens::takeLiteral() {
    if (nextIs(tsql::TokenKind::Text)) {
        const tsql::Token& literal = m_tokens[m_next];
        // A selection made with sql::format writes a date as a literal of its own form, and must write it so again.
        if (const auto moment = sql::dateOfLiteral(QStringView(m_text).sliced(literal.offset, literal.length))) {
            ++m_next;
            return *moment;
        }
        return take(tsql::TokenKind::Text);
    }
    const bool negative = accept("-");
    const auto number = Currency::fromString(take(tsql::TokenKind::Number));
    if (!number)
        refuse();
    return negative ? -*number : *number;
}

void Tokens::refuse() const {
    throw Error(m_errorNumber, "Expresión no válida: " + m_text);
}

} // namespace reports
