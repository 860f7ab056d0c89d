#include "platform/tsql/Scanner.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <span>

namespace tsql {
namespace {

using Tokens = std::span<const Token>;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c) {
    return isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f');
}

bool continuesWord(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

class Lexer {
public:
    explicit Lexer(QStringView sql) : m_sql(sql) {}

    std::vector<Token> tokens() {
        while (m_position < m_sql.size()) {
            m_start = m_position;
            readNext();
        }
        return std::move(m_tokens);
    }

private:
    QChar peek(qsizetype ahead = 0) const {
        return m_position + ahead < m_sql.size() ? m_sql[m_position + ahead] : QChar();
    }

    bool take(QStringView text) {
        if (!m_sql.sliced(m_position).startsWith(text))
            return false;
        m_position += text.size();
        return true;
    }

    void skipWhile(bool (*belongs)(QChar)) {
        while (m_position < m_sql.size() && belongs(m_sql[m_position]))
            ++m_position;
    }

    void add(TokenKind kind, QString text) {
        m_tokens.push_back({{m_start, m_position - m_start}, kind, m_depth, std::move(text)});
    }

    void add(TokenKind kind) { add(kind, m_sql.sliced(m_start, m_position - m_start).toString()); }

    void readNext() {
        const QChar c = peek();
        if (c.isSpace()) {
            ++m_position;
        } else if (take(u"--")) {
            skipWhile([](QChar next) { return next != u'\n' && next != u'\r'; });
        } else if (take(u"/*")) {
            skipBlockComment();
        } else if (take(u"'") || take(u"N'")) {
            readQuoted(TokenKind::Text, u'\'');
        } else if (take(u"[")) {
            readQuoted(TokenKind::QuotedName, u']');
        } else if (take(u"\"")) {
            readQuoted(TokenKind::QuotedName, u'"');
        } else if (take(u"0x") || take(u"0X")) {
            skipWhile(isHexDigit);
            add(TokenKind::Binary);
        } else if (isDigit(c) || (c == u'.' && isDigit(peek(1)))) {
            readNumber();
        } else if (c.isLetter() || c == u'_' || c == u'@') {
            skipWhile(continuesWord);
            add(c == u'@' ? TokenKind::Variable : TokenKind::Word);
        } else {
            readSymbol();
        }
    }

    void skipBlockComment() {
        for (qsizetype open = 1; open > 0;) {
            if (m_position == m_sql.size())
                return add(TokenKind::Unclosed);
            if (take(u"/*"))
                ++open;
            else if (take(u"*/"))
                --open;
            else
                ++m_position;
        }
    }

    void readQuoted(TokenKind kind, QChar close) {
        QString text;
        while (true) {
            const qsizetype end = m_sql.indexOf(close, m_position);
            if (end < 0) {
                m_position = m_sql.size();
                return add(TokenKind::Unclosed);
            }
            text += m_sql.sliced(m_position, end - m_position);
            m_position = end + 1;
            if (peek() != close)
                return add(kind, std::move(text));
            text += close;
            ++m_position;
        }
    }

    void readNumber() {
        skipWhile(isDigit);
        if (take(u"."))
            skipWhile(isDigit);
        const qsizetype sign = peek(1) == u'+' || peek(1) == u'-' ? 1 : 0;
        if (peek().toLower() == u'e' && isDigit(peek(1 + sign))) {
            m_position += 1 + sign;
            skipWhile(isDigit);
        }
        add(TokenKind::Number);
    }

    void readSymbol() {
        const QChar c = peek();
        if (!(take(u"<>") || take(u"<=") || take(u">=") || take(u"!=") || take(u"!<") || take(u"!>")))
            ++m_position;
        if (c == u')' && m_depth > 0)
            --m_depth;
        add(TokenKind::Symbol);
        if (c == u'(')
            ++m_depth;
    }

    QStringView m_sql;
    qsizetype m_start = 0;
    qsizetype m_position = 0;
    int m_depth = 0;
    std::vector<Token> m_tokens;
};

bool startsWith(Tokens tokens, Tokens wanted) {
    const auto same = [](const Token& a, const Token& b) {
        return a.kind == b.kind && a.text.compare(b.text, Qt::CaseInsensitive) == 0;
    };
    return !wanted.empty() && wanted.size() <= tokens.size() &&
           std::ranges::equal(tokens.first(wanted.size()), wanted, same);
}

std::vector<Span> keywordSpans(const QString& sql, const QString& keywords, Reach reach) {
    const std::vector<Token> tokens = scan(sql);
    const std::vector<Token> wanted = scan(keywords);
    std::vector<Span> spans;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if ((reach == Reach::TopLevel && tokens[i].depth > 0) || !startsWith(Tokens(tokens).subspan(i), wanted))
            continue;
        const qsizetype offset = tokens[i].offset;
        i += wanted.size() - 1;
        spans.push_back({offset, tokens[i].end() - offset});
    }
    return spans;
}

std::vector<Span> identifierSpans(const QString& sql, const QString& name) {
    std::vector<Span> spans;
    for (const Token& token : scan(sql)) {
        if (token.isName() && token.text.compare(name, Qt::CaseInsensitive) == 0)
            spans.push_back({token.offset, token.length});
    }
    return spans;
}

QString replaceSpans(const QString& sql, const std::vector<Span>& spans, const QString& replacement) {
    QString result;
    qsizetype copied = 0;
    for (const Span& span : spans) {
        result += sql.sliced(copied, span.offset - copied) + replacement;
        copied = span.end();
    }
    return result + sql.sliced(copied);
}

/// From the first token to the last, so that a trailing comment cannot swallow what is appended.
QString textOf(const QString& sql, Tokens tokens) {
    if (tokens.empty())
        return {};
    return sql.sliced(tokens.front().offset, tokens.back().end() - tokens.front().offset);
}

bool takeKeyword(Tokens& tokens, QAnyStringView keyword) {
    if (tokens.empty() || !tokens.front().is(keyword))
        return false;
    tokens = tokens.subspan(1);
    return true;
}

/// Takes what follows TOP: a number or a parenthesis, and perhaps PERCENT.
Tokens takeTopCount(Tokens& tokens) {
    std::size_t count = 1;
    if (!tokens.empty() && tokens.front().is("(")) {
        while (count < tokens.size() && tokens[count].depth > 0)
            ++count;
        ++count;
    }
    if (count < tokens.size() && tokens[count].is("PERCENT"))
        ++count;
    const Tokens taken = tokens.first(std::min(count, tokens.size()));
    tokens = tokens.subspan(taken.size());
    return taken;
}

bool endsSelect(const Token& token) {
    static constexpr std::array kEnds = {";", "SELECT", "INSERT", "UPDATE", "DELETE", "EXEC"};
    return token.depth == 0 && std::ranges::any_of(kEnds, [&](const char* end) { return token.is(end); });
}

bool isPlainName(const Token& token) {
    return token.kind == TokenKind::QuotedName || (token.kind == TokenKind::Word && !isReserved(token.text));
}

bool endsExpression(const Token& token) {
    if (token.kind == TokenKind::Symbol)
        return token.is(")");
    return token.kind != TokenKind::Word || isPlainName(token) || token.is("END") || token.is("NULL");
}

struct Clause {
    const char* keywords;
    QString SelectClauses::*text;
};

constexpr std::array<Clause, 5> kClauses = {{{"FROM", &SelectClauses::from},
                                             {"WHERE", &SelectClauses::where},
                                             {"GROUP BY", &SelectClauses::groupBy},
                                             {"HAVING", &SelectClauses::having},
                                             {"ORDER BY", &SelectClauses::orderBy}}};

} // namespace

bool Token::is(QAnyStringView keywordOrSymbol) const {
    return (kind == TokenKind::Word || kind == TokenKind::Symbol) && text.size() == keywordOrSymbol.size() &&
           QAnyStringView::compare(text, keywordOrSymbol, Qt::CaseInsensitive) == 0;
}

std::vector<Token> scan(const QString& sql) {
    return Lexer(sql).tokens();
}

bool isReserved(const QString& word) {
    static const QSet<QString> kReserved = [] {
        const QStringList words =
            QStringLiteral("ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE BULK "
                           "BY CASCADE CASE CHECK CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN COMMIT "
                           "COMPUTE CONSTRAINT CONTAINS CONTINUE CONVERT CREATE CROSS CURRENT CURRENT_DATE "
                           "CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DBCC DEALLOCATE "
                           "DECLARE DEFAULT DELETE DENY DESC DISTINCT DISTRIBUTED DOUBLE DROP ELSE END ESCAPE "
                           "EXCEPT EXEC EXECUTE EXISTS EXIT EXTERNAL FETCH FILE FOR FOREIGN FROM FULL "
                           "FUNCTION GOTO GRANT GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT IF IN INDEX "
                           "INNER INSERT INTERSECT INTO IS JOIN KEY KILL LEFT LIKE MERGE NATIONAL NOCHECK "
                           "NONCLUSTERED NOT NULL NULLIF OF OFF ON OPEN OPTION OR ORDER OUTER OVER PERCENT "
                           "PIVOT PLAN PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR READ REFERENCES RESTORE "
                           "RESTRICT RETURN REVERT REVOKE RIGHT ROLLBACK ROWCOUNT RULE SAVE SCHEMA SELECT SET "
                           "SHUTDOWN SOME STATISTICS TABLE THEN TO TOP TRAN TRANSACTION TRIGGER TRUNCATE "
                           "TRY_CONVERT UNION UNIQUE UNPIVOT UPDATE USE USER VALUES VARYING VIEW WAITFOR WHEN "
                           "WHERE WHILE WITH")
                .split(u' ');
        return QSet<QString>(words.begin(), words.end());
    }();
    return kReserved.contains(word.toUpper());
}

std::optional<Span> findKeyword(const QString& sql, const QString& keywords, Reach reach, qsizetype from) {
    for (const Span& span : keywordSpans(sql, keywords, reach)) {
        if (span.offset >= from)
            return span;
    }
    return std::nullopt;
}

bool hasKeyword(const QString& sql, const QString& keywords, Reach reach) {
    return findKeyword(sql, keywords, reach).has_value();
}

QString replaceKeyword(const QString& sql, const QString& keywords, const QString& replacement) {
    return replaceSpans(sql, keywordSpans(sql, keywords, Reach::Anywhere), replacement);
}

bool hasIdentifier(const QString& sql, const QString& name) {
    return !identifierSpans(sql, name).empty();
}

QString replaceIdentifier(const QString& sql, const QString& name, const QString& replacement) {
    return replaceSpans(sql, identifierSpans(sql, name), replacement);
}

QString replaceOutsideLiterals(const QString& sql, const QString& text, const QString& replacement) {
    if (text.isEmpty() || !sql.contains(text, Qt::CaseInsensitive))
        return sql;

    // Search a copy in which everything but code and blanks is masked.
    QString code = sql;
    for (QChar& c : code) {
        if (!c.isSpace())
            c = QChar();
    }
    for (const Token& token : scan(sql)) {
        const bool literal = token.kind == TokenKind::Text || token.kind == TokenKind::Unclosed;
        for (qsizetype i = token.offset; i < token.end(); ++i)
            code[i] = literal ? QChar() : sql[i];
    }

    std::vector<Span> spans;
    for (qsizetype at = 0; (at = code.indexOf(text, at, Qt::CaseInsensitive)) >= 0; at += text.size())
        spans.push_back({at, text.size()});
    return replaceSpans(sql, spans, replacement);
}

QStringList splitAtCommas(const QString& list) {
    const std::vector<Token> tokens = scan(list);
    QStringList items;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= tokens.size() && !tokens.empty(); ++i) {
        if (i < tokens.size() && (tokens[i].depth > 0 || !tokens[i].is(",")))
            continue;
        items << textOf(list, Tokens(tokens).subspan(start, i - start));
        start = i + 1;
    }
    return items;
}

QString guardCondition(const QString& condition) {
    const QString text = textOf(condition, scan(condition));
    return hasKeyword(text, "OR", Reach::TopLevel) ? "(" + text + ")" : text;
}

QString bothConditions(const QString& first, const QString& second) {
    QStringList conditions{guardCondition(first), guardCondition(second)};
    conditions.removeAll(QString());
    return conditions.join(" AND ");
}

QString SelectClauses::toSql() const {
    QString sql = distinct ? "SELECT DISTINCT " : "SELECT ";
    if (!top.isEmpty())
        sql += "TOP " + top + " ";
    sql += columns;
    for (const Clause& clause : kClauses) {
        if (!(this->*clause.text).isEmpty())
            sql += QString(" %1 %2").arg(clause.keywords, this->*clause.text);
    }
    return sql;
}

std::optional<SelectClauses> splitSelect(const QString& sql) {
    const std::vector<Token> all = scan(sql);
    Tokens tokens = all;
    while (!tokens.empty() && tokens.back().is(";"))
        tokens = tokens.first(tokens.size() - 1);
    if (!takeKeyword(tokens, "SELECT") || std::ranges::any_of(tokens, endsSelect))
        return std::nullopt;

    SelectClauses clauses;
    clauses.distinct = !takeKeyword(tokens, "ALL") && takeKeyword(tokens, "DISTINCT");
    if (takeKeyword(tokens, "TOP"))
        clauses.top = textOf(sql, takeTopCount(tokens));

    QString* current = &clauses.columns;
    for (const Clause& clause : kClauses) {
        const std::vector<Token> keywords = scan(clause.keywords);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].depth > 0 || !startsWith(tokens.subspan(i), keywords))
                continue;
            *current = textOf(sql, tokens.first(i));
            current = &(clauses.*clause.text);
            tokens = tokens.subspan(i + keywords.size());
            break;
        }
    }
    *current = textOf(sql, tokens);
    return clauses;
}

bool isOneQuery(const QString& sql) {
    // A statement needs no separator in T-SQL, so any of these words starts another one, or writes.
    static constexpr std::array kOtherStatements = {
        "INSERT",   "UPDATE",   "DELETE", "MERGE",  "EXEC",   "EXECUTE",  "DROP",        "CREATE",     "ALTER",
        "TRUNCATE", "DECLARE",  "SET",    "GRANT",  "REVOKE", "DENY",     "BACKUP",      "RESTORE",    "USE",
        "WAITFOR",  "SHUTDOWN", "DBCC",   "BEGIN",  "COMMIT", "ROLLBACK", "SAVE",        "PRINT",      "RAISERROR",
        "IF",       "WHILE",    "GOTO",   "RETURN", "BULK",   "KILL",     "RECONFIGURE", "CHECKPOINT", "INTO"};
    static constexpr std::array kBeforeAnotherSelect = {"(", "UNION", "ALL", "EXCEPT", "INTERSECT"};

    const std::vector<Token> all = scan(sql);
    Tokens tokens = all;
    while (!tokens.empty() && tokens.back().is(";"))
        tokens = tokens.first(tokens.size() - 1);
    if (tokens.empty() || !(tokens.front().is("SELECT") || tokens.front().is("WITH")))
        return false;
    // The query that follows the common table expressions is the one place where a SELECT follows a parenthesis.
    bool awaitsMainQuery = tokens.front().is("WITH");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Unclosed || token.is(";") ||
            std::ranges::any_of(kOtherStatements, [&](const char* word) { return token.is(word); }))
            return false;
        if (!token.is("SELECT") || i == 0)
            continue;
        const Token& before = tokens[i - 1];
        if (awaitsMainQuery && token.depth == 0 && before.is(")"))
            awaitsMainQuery = false;
        else if (std::ranges::none_of(kBeforeAnotherSelect, [&](const char* word) { return before.is(word); }))
            return false;
    }
    return !awaitsMainQuery;
}

SelectColumn splitAlias(const QString& item) {
    const std::vector<Token> all = scan(item);
    const Tokens tokens = all;
    const std::size_t count = tokens.size();
    if (count > 2 && isPlainName(tokens[0]) && tokens[1].is("="))
        return {textOf(item, tokens.subspan(2)), tokens[0].text, tokens[0].text};

    if (count > 1 && (isPlainName(tokens.back()) || tokens.back().kind == TokenKind::Text)) {
        const QString& alias = tokens.back().text;
        if (tokens[count - 2].is("AS"))
            return {textOf(item, tokens.first(count - 2)), alias, alias};
        if (endsExpression(tokens[count - 2]))
            return {textOf(item, tokens.first(count - 1)), alias, alias};
    }

    const bool isColumn = count > 0 && std::ranges::all_of(tokens, [](const Token& token) {
                              return isPlainName(token) || token.is(".");
                          });
    return {textOf(item, tokens), {}, isColumn ? tokens.back().text : QString()};
}

} // namespace tsql
