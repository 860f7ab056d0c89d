#include "platform/tsql/TokenCursor.h"

namespace tsql {

TokenCursor::TokenCursor(const QString& sql) : m_sql(sql), m_tokens(scan(sql)) {
    if (!m_tokens.empty() && m_tokens.back().kind == TokenKind::Unclosed)
        refuse(Refusal::UnclosedText, "Falta cerrar el texto que empieza con %1", m_tokens.back().text.left(40));
}

const Token& TokenCursor::peek(std::size_t ahead) const {
    static const Token kNothing;
    return m_next + ahead < m_tokens.size() ? m_tokens[m_next + ahead] : kNothing;
}

const Token& TokenCursor::take() {
    if (atEnd())
        fail();
    return m_tokens[m_next++];
}

bool TokenCursor::accept(QAnyStringView keywordOrSymbol) {
    if (!peek().is(keywordOrSymbol))
        return false;
    ++m_next;
    return true;
}

bool TokenCursor::accept(QAnyStringView first, QAnyStringView second) {
    if (!peek().is(first) || !peek(1).is(second))
        return false;
    m_next += 2;
    return true;
}

void TokenCursor::expect(QAnyStringView keywordOrSymbol) {
    if (!accept(keywordOrSymbol))
        fail();
}

void TokenCursor::expectEnd() const {
    if (!atEnd())
        fail();
}

void TokenCursor::fail() const {
    const Token& near = atEnd() && !m_tokens.empty() ? m_tokens.back() : peek();
    refuse(Refusal::Syntax, "Sintaxis incorrecta cerca de '%1'.", near.text.left(100));
}

bool TokenCursor::atName() const {
    return peek().kind == TokenKind::QuotedName || (peek().kind == TokenKind::Word && !isReserved(peek().text));
}

QString TokenCursor::name() {
    constexpr qsizetype kMaxLength = 128;
    const QString& name = peek().text;
    if (!atName() || name.isEmpty() || name.size() > kMaxLength || name.contains(QChar()))
        fail();
    return take().text;
}

QString TokenCursor::objectName() {
    QStringList parts{name()};
    while (parts.size() < 3 && accept("."))
        parts << (parts.size() == 1 && peek().is(".") ? "dbo" : name());
    if (parts.size() > 1 && parts[parts.size() - 2].compare(u"dbo", Qt::CaseInsensitive) != 0)
        refuse(Refusal::UnknownTable, "El nombre de objeto '%1' no es válido.", parts.join(u'.'));
    return parts.back();
}

qint64 TokenCursor::integer() {
    bool valid = false;
    const qint64 value = peek().text.toLongLong(&valid);
    if (peek().kind != TokenKind::Number || !valid)
        fail();
    ++m_next;
    return value;
}

QString TokenCursor::text() {
    if (peek().kind != TokenKind::Text)
        fail();
    return take().text;
}

QString TokenCursor::textSince(qsizetype offset) const {
    return m_sql.sliced(offset, m_tokens[m_next - 1].end() - offset);
}

} // namespace tsql
