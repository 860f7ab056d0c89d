#pragma once

#include "platform/tsql/Scanner.h"
#include "platform/tsql/SqlError.h"

namespace tsql {

/// The parsers' place in a text. What is expected and not there is a syntax error.
class TokenCursor {
public:
    explicit TokenCursor(const QString& sql);

    bool atEnd() const { return m_next >= m_tokens.size(); }
    /// Past the end, a token that is nothing.
    const Token& peek(std::size_t ahead = 0) const;
    const Token& take();

    bool accept(QAnyStringView keywordOrSymbol);
    bool accept(QAnyStringView first, QAnyStringView second);
    void expect(QAnyStringView keywordOrSymbol);
    void expectEnd() const;
    [[noreturn]] void fail() const;

    /// Whether the next token is a bracketed name or a word that is not reserved.
    bool atName() const;
    QString name();
    /// The last part of [database.][dbo.]name.
    QString objectName();
    qint64 integer();
    QString text();

    /// Whether a text literal is written N'...'.
    bool isNational(const Token& literal) const { return m_sql.at(literal.offset) == u'N'; }

    /// The source from `offset` to the end of the last token taken.
    QString textSince(qsizetype offset) const;

    NestingGuard nest() { return NestingGuard(m_depth); }

private:
    QString m_sql;
    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    int m_depth = 0;
};

} // namespace tsql
