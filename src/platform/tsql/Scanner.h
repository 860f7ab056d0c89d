#pragma once

// The one reader of SQL text. Whoever searches or rewrites a statement does it here, so that a
// word inside a literal, a bracketed name, a comment or a subquery is never taken for a keyword.
// Nothing in this header throws, whatever the text.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tsql {

enum class TokenKind {
    Word,       ///< a keyword or a bare name
    QuotedName, ///< [name] or "name"
    Variable,   ///< @name or @@name
    Number,     ///< 12, 1.5, .5, 1e3
    Binary,     ///< 0x1F
    Text,       ///< 'text' or N'text'
    Symbol,     ///< an operator or punctuation; <>, <=, >=, !=, !< and !> are one token
    Unclosed,   ///< a literal, bracket or comment that runs to the end of the text
};

/// A stretch of the scanned text.
struct Span {
    qsizetype offset = 0;
    qsizetype length = 0;

    qsizetype end() const { return offset + length; }
};

struct Token : Span {
    TokenKind kind = TokenKind::Symbol;
    /// Parentheses around the token. A parenthesis has the depth of what is outside it.
    int depth = 0;
    /// What the token means: a name without its brackets, a literal without its quotes.
    QString text;

    /// Whether this is the given keyword (in any case) or symbol.
    bool is(QAnyStringView keywordOrSymbol) const;
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
};

/// The tokens of `sql`, without blanks and comments.
std::vector<Token> scan(const QString& sql);

/// Whether `word` can be a name only when written in brackets.
bool isReserved(const QString& word);

enum class Reach { Anywhere, TopLevel };

/// The first occurrence, at or after `from`, of a keyword or a sequence such as "ORDER BY" or
/// "LEN(", whatever its case and spacing.
std::optional<Span> findKeyword(const QString& sql, const QString& keywords, Reach reach = Reach::Anywhere,
                                qsizetype from = 0);
bool hasKeyword(const QString& sql, const QString& keywords, Reach reach = Reach::Anywhere);
/// Replaces every occurrence that `findKeyword` would find.
QString replaceKeyword(const QString& sql, const QString& keywords, const QString& replacement);

/// Whether `name` occurs as a whole identifier, bare or bracketed, in any case.
bool hasIdentifier(const QString& sql, const QString& name);
/// Replaces the whole identifier `name`, with its brackets if it has them, by `replacement`.
QString replaceIdentifier(const QString& sql, const QString& name, const QString& replacement);

/// Replaces `text`, in any case and also within words, except in literals and comments.
QString replaceOutsideLiterals(const QString& sql, const QString& text, const QString& replacement);

/// The trimmed items of a list, cut at the commas outside parentheses. Blank text has no items.
QStringList splitAtCommas(const QString& list);

/// `condition`, in parentheses if it has an OR that an adjoining AND would split.
QString guardCondition(const QString& condition);
/// Both conditions, guarded and joined by AND. Either may be blank.
QString bothConditions(const QString& first, const QString& second);

/// The clauses of one SELECT: trimmed, without their keywords, empty when absent.
struct SelectClauses {
    bool distinct = false;
    QString top; ///< "10", "(10)" or "100 PERCENT"
    QString columns;
    QString from;
    QString where;
    QString groupBy;
    QString having;
    QString orderBy;

    /// The statement that these clauses make.
    QString toSql() const;
};

/// Nothing unless `sql` is a single SELECT: not a UNION, a batch or a procedure call.
std::optional<SelectClauses> splitSelect(const QString& sql);

/// Whether `sql` only reads: one SELECT, perhaps with UNIONs and common table expressions before it, and a closing
/// ";". Not a batch, nor a SELECT INTO, nor any other statement.
bool isOneQuery(const QString& sql);

/// One item of a select list.
struct SelectColumn {
    QString expression; ///< as written
    QString alias;      ///< without brackets; empty when there is none
    QString name;       ///< of the result column: the alias, else a plain column's own name
};

/// Reads "x AS a", "x a", "a = x" or "x".
SelectColumn splitAlias(const QString& item);

} // namespace tsql
