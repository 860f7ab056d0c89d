#include "db/OracleRewrite.h"

#include "platform/data/Sql.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "platform/tsql/Scanner.h"
#include "platform/tsql/SqlError.h"

#include <algorithm>
#include <array>

namespace {

using tsql::Reach;
using tsql::Token;
using tsql::TokenKind;

constexpr const char* kIsoPattern = "'YYYY-MM-DD\"T\"HH24:MI:SS'";
constexpr const char* kMillisecondPattern = "'YYYY-MM-DD\"T\"HH24:MI:SS.FF3'";
/// Characters in a literal of Oracle's.
constexpr qsizetype kLongestLiteral = 4000;

struct DateStyle {
    int number;
    const char* pattern;
};

/// The styles of a date written as text that read the same on both servers; those with month names or fractions of a
/// second depend on the server's language or on the column's type.
constexpr std::array kDateStyles = std::to_array<DateStyle>({
    {3, "'DD/MM/YY'"},
    {8, "'HH24:MI:SS'"},
    {12, "'YYMMDD'"},
    {20, "'YYYY-MM-DD HH24:MI:SS'"},
    {23, "'YYYY-MM-DD'"},
    {101, "'MM/DD/YYYY'"},
    {102, "'YYYY.MM.DD'"},
    {103, "'DD/MM/YYYY'"},
    {104, "'DD.MM.YYYY'"},
    {105, "'DD-MM-YYYY'"},
    {108, "'HH24:MI:SS'"},
    {111, "'YYYY/MM/DD'"},
    {112, "'YYYYMMDD'"},
    {120, "'YYYY-MM-DD HH24:MI:SS'"},
    {126, kIsoPattern},
});

struct Renaming {
    const char* tsql;
    const char* oracle;
};

constexpr std::array<Renaming, 7> kRenamings{{
    {"WITH(NOLOCK)", ""},
    {"WITH(UPDLOCK,HOLDLOCK)", ""},
    {"GETDATE()", "SYSDATE"},
    {"LEN(", "LENGTH("},
    {"CONVERT(INT,", "TO_NUMBER("},
    {"SUBSTRING(", "SUBSTR("},
    {"ISNULL(", "NVL("},
}};

/// A statement and its tokens, seen from one of them. Positions are relative to that token.
class Place {
public:
    Place(const QString& sql, const std::vector<Token>& tokens, qsizetype index)
        : m_sql(sql), m_tokens(tokens), m_index(index) {}

    /// Outside the statement, an empty token at its end.
    Token operator[](qsizetype position) const {
        if (has(position))
            return m_tokens[static_cast<size_t>(m_index + position)];
        Token end;
        end.offset = m_sql.size();
        return end;
    }
    /// The same statement, seen from the token at `position`.
    Place shifted(qsizetype position) const { return Place(m_sql, m_tokens, m_index + position); }
    bool has(qsizetype position) const { return m_index + position >= 0 && m_index + position < std::ssize(m_tokens); }
    QString text(qsizetype from, qsizetype to) const { return m_sql.mid(from, to - from); }

    /// The first position from `start`, going by `step`, whose token is `wanted`; else just outside the statement.
    template <class Test>
    qsizetype find(qsizetype start, qsizetype step, Test wanted) const {
        while (has(start) && !wanted((*this)[start]))
            start += step;
        return start;
    }

private:
    const QString& m_sql;
    const std::vector<Token>& m_tokens;
    qsizetype m_index;
};

/// Replaces the text from the start of a rule's token up to the offset `end`.
struct Edit {
    qsizetype end;
    QString text;
};
using Rule = std::optional<Edit> (*)(const Place&);

/// Goes from the last token to the first, so that a construct is rewritten after those nested in it.
QString apply(Rule rule, QString sql) {
    std::vector<Token> tokens = tsql::scan(sql);
    for (qsizetype index = std::ssize(tokens) - 1; index >= 0; --index) {
        const Place place(sql, tokens, index);
        if (const auto edit = rule(place)) {
            sql.replace(place[0].offset, edit->end - place[0].offset, edit->text);
            tokens = tsql::scan(sql);
        }
    }
    return sql;
}

/// Where the SELECT that begins here ends.
qsizetype endOfSelect(const Place& at) {
    const int depth = at[0].depth;
    const qsizetype next = at.find(1, 1, [depth](const Token& token) {
        return token.depth < depth || (token.depth == depth && (token.is("UNION") || token.is(";")));
    });
    return at[next - 1].end();
}

/// ROWNUM counts rows as they are read: before they are sorted, merged or summed, and on one side of an OR only.
bool needsOuterLimit(const QString& body) {
    const auto has = [&](const char* keywords) { return tsql::hasKeyword(body, keywords); };
    return std::ranges::any_of(std::array{"ORDER BY", "GROUP BY", "COUNT(", "SUM(", "AVG(", "MIN(", "MAX(", "OR"}, has);
}

std::optional<Edit> topToRownum(const Place& at) {
    const qsizetype top = at[1].is("DISTINCT") ? 2 : 1;
    if (!at[0].is("SELECT") || !at[top].is("TOP"))
        return std::nullopt;
    const bool bracketed = at[top + 1].is("(");
    const QString limit = at[top + (bracketed ? 2 : 1)].text;
    const qsizetype next = top + (bracketed ? 4 : 2);
    const bool percent = at[next].is("PERCENT");
    if (percent && limit != "100")
        return std::nullopt;

    const qsizetype end = endOfSelect(at);
    const QString head = at.text(at[0].offset, at[top].offset);
    const QString body = at.text(at[next + (percent ? 1 : 0)].offset, end);
    if (percent)
        return Edit{end, head + body};
    if (at[1].is("DISTINCT") || needsOuterLimit(body))
        return Edit{end, "SELECT * FROM (" + head + body + ") WHERE ROWNUM <= " + limit};
    const char* joint = tsql::hasKeyword(body, "WHERE", Reach::TopLevel) ? " AND" : " WHERE";
    return Edit{end, head + u' ' + body + u' ' + joint + " ROWNUM <= " + limit + "  "};
}

/// The ORDER BY of a UNION is read with its last SELECT, and DUAL goes before it too.
std::optional<Edit> selectFromDual(const Place& at) {
    if (!at[0].is("SELECT"))
        return std::nullopt;
    const qsizetype end = endOfSelect(at);
    QString select = at.text(at[0].offset, end);
    if (tsql::hasKeyword(select, "FROM", Reach::TopLevel))
        return std::nullopt;
    std::optional<qsizetype> clause;
    for (const char* keyword : {"WHERE", "GROUP BY", "HAVING", "ORDER BY"}) {
        if (const auto found = tsql::findKeyword(select, keyword, Reach::TopLevel))
            clause = std::min(clause.value_or(found->offset), found->offset);
    }
    return Edit{end, clause ? select.insert(*clause, "FROM DUAL ") : select + " FROM DUAL"};
}

std::optional<Edit> bracketsToQuotes(const Place& at) {
    Token name = at[0];
    if (name.kind != TokenKind::QuotedName)
        return std::nullopt;
    return Edit{name.end(), u'"' + name.text.replace(u'"', "\"\"") + u'"'};
}

/// Only a literal in the form that the program writes a date in is a date: any other quoted text stays a text, whatever
/// it looks like. A date keeps its milliseconds, which a TIMESTAMP column holds.
std::optional<Edit> dateLiteral(const Place& at) {
    const Token literal = at[0];
    if (literal.kind != TokenKind::Text || !sql::dateOfLiteral(at.text(literal.offset, literal.end())) ||
        (at[-1].is("(") && (at[-2].is("TO_DATE") || at[-2].is("TO_TIMESTAMP"))))
        return std::nullopt;
    const bool milliseconds = literal.text.contains(u'.');
    return Edit{literal.end(), QString(milliseconds ? "TO_TIMESTAMP('" : "TO_DATE('") + literal.text + "'," +
                                   (milliseconds ? kMillisecondPattern : kIsoPattern) + u')'};
}

/// Whether the operator here gives a column its value in an UPDATE's SET list, as in "SET t.A = ''".
bool isAssignment(const Place& at) {
    qsizetype column = -1;
    if (!at[column].isName())
        return false;
    while (at[column - 1].is(".") && at[column - 2].isName())
        column -= 2;
    return at[0].is("=") && (at[column - 1].is("SET") || at[column - 1].is(","));
}

/// Oracle stores an empty text as Null, which no comparison matches: in a WHERE, a CASE or a join.
std::optional<Edit> emptyTextToNull(const Place& at) {
    if (at[1].kind != TokenKind::Text || !at[1].text.isEmpty())
        return std::nullopt;
    const bool equal = at[0].is("=") || (at[0].is("LIKE") && !at[-1].is("NOT"));
    if (!equal && !at[0].is("<>") && !at[0].is("!=") && !at[0].is(">"))
        return std::nullopt;
    const bool inCondition = at.has(at.find(-1, -1, [](const Token& token) { return token.is("WHERE"); }));
    return inCondition || !isAssignment(at) ? std::optional(Edit{at[1].end(), equal ? " IS NULL " : " IS NOT NULL "})
                                            : std::nullopt;
}

struct Call {
    QStringList arguments;
    /// Just after the closing parenthesis.
    qsizetype end;
};

/// The call whose name is the first token.
std::optional<Call> callAt(const Place& at) {
    if (!at[1].is("("))
        return std::nullopt;
    const int depth = at[1].depth;
    const Token closing = at[at.find(2, 1, [depth](const Token& token) { return token.depth <= depth; })];
    if (!closing.is(")"))
        return std::nullopt;
    return Call{tsql::splitAtCommas(at.text(at[1].end(), closing.offset)), closing.end()};
}

std::optional<Edit> charindexToInstr(const Place& at) {
    auto call = at[0].is("CHARINDEX") ? callAt(at) : std::nullopt;
    if (!call || call->arguments.size() < 2)
        return std::nullopt;
    call->arguments.swapItemsAt(0, 1);
    return Edit{call->end, "InStr(" + call->arguments.join(u',') + u')'};
}

std::optional<Edit> leftAndRight(const Place& at) {
    const bool left = at[0].is("LEFT");
    const auto call = left || at[0].is("RIGHT") ? callAt(at) : std::nullopt;
    if (!call || call->arguments.size() != 2)
        return std::nullopt;
    const QString& text = call->arguments[0];
    const QString& count = call->arguments[1];
    if (left)
        return Edit{call->end, "SUBSTR(" + text + ", 1, " + count + ")"};
    // SUBSTR from before the first character gives Null, where RIGHT gives the whole text.
    return Edit{call->end, "SUBSTR(" + text + ", GREATEST(LENGTH(" + text + ") - (" + count + ") + 1, 1))"};
}

std::optional<Edit> datePart(const Place& at) {
    for (const char* part : {"YEAR", "MONTH", "DAY"}) {
        if (at[0].is(part) && at[1].is("("))
            return Edit{at[1].end(), QString("EXTRACT(") + part + " FROM "};
    }
    return std::nullopt;
}

/// Oracle rounds a number cast to a whole one, where SQL Server cuts it, and its date keeps the time of day.
std::optional<Edit> wholeCast(const Place& at) {
    const auto call = at[0].is("CAST") ? callAt(at) : std::nullopt;
    if (!call || call->arguments.size() != 1)
        return std::nullopt;
    const QString& argument = call->arguments[0];
    const std::vector<Token> tokens = tsql::scan(argument);
    const auto as = std::ranges::find_if(tokens, [](const Token& token) { return token.depth == 0 && token.is("AS"); });
    if (as == tokens.end() || as + 2 != tokens.end())
        return std::nullopt;
    const bool whole = std::ranges::any_of(std::array{"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "DATE"},
                                           [&](const char* type) { return as[1].is(type); });
    return whole ? std::optional(Edit{call->end, "TRUNC(" + argument.left(as->offset).trimmed() + u')'}) : std::nullopt;
}

/// Oracle keeps a table in its user's schema and takes no AS before a table's alias.
std::optional<Edit> tableNames(const Place& at) {
    if (at[0].is("dbo") && at[1].is(".") && !at[-1].is("."))
        return Edit{at[1].end(), ""};
    if (!at[0].is("AS"))
        return std::nullopt;
    const int depth = at[0].depth;
    const qsizetype clause = at.find(-1, -1, [depth](const Token& token) {
        return token.depth < depth ||
               (token.depth == depth && std::ranges::any_of(std::array{"FROM", "JOIN", "SELECT", "WHERE", "ON", "GROUP",
                                                                       "ORDER", "HAVING", "UNION", "SET", "VALUES"},
                                                            [&](const char* keyword) { return token.is(keyword); }));
    });
    const bool alias = at.has(clause) && at[clause].depth == depth && (at[clause].is("FROM") || at[clause].is("JOIN"));
    return alias ? std::optional(Edit{at[0].end(), ""}) : std::nullopt;
}

/// The position of the last token of the operand that begins here: a name, perhaps qualified, a call, a literal, or an
/// expression in parentheses that is no call's.
std::optional<qsizetype> operandEnd(const Place& at) {
    const auto closingOf = [&](qsizetype opening) {
        const int depth = at[opening].depth;
        const qsizetype closing = at.find(opening + 1, 1, [depth](const Token& token) { return token.depth <= depth; });
        return at[closing].is(")") ? std::optional(closing) : std::nullopt;
    };
    if (at[0].kind == TokenKind::Text || at[0].kind == TokenKind::Number)
        return 0;
    if (at[0].is("("))
        return at[-1].isName() ? std::nullopt : closingOf(0);
    if (!at[0].isName() || at[-1].is("."))
        return std::nullopt;
    qsizetype last = 0;
    while (at[last + 1].is(".") && at[last + 2].isName())
        last += 2;
    return at[last + 1].is("(") ? closingOf(last + 1) : std::optional(last);
}

/// Characters of a text literal in one piece: no more than 4000 bytes in any character set that Oracle stores them in,
/// with room for a short rest, which joins the piece before it rather than stand alone, where it might have the form
/// of a date.
constexpr qsizetype kLiteralPiece = 1000;
constexpr qsizetype kShortestPiece = 100;

bool isBinaryCollation(const Token& name) {
    return name.isName() && name.text.contains("_BIN", Qt::CaseInsensitive);
}

/// `operand` as a national character LOB, which no length limits. A concatenation is joined as LOBs, and a long literal
/// is joined from pieces, since neither a text nor a literal of Oracle's may pass 4000 bytes.
QString asLob(const QString& operand) {
    const std::vector<Token> tokens = tsql::scan(operand);
    const Place at(operand, tokens, 0);
    const auto call = at[0].is("CONCAT") ? callAt(at) : std::nullopt;
    if (call && call->end == operand.size()) {
        QStringList parts;
        for (const QString& argument : call->arguments)
            parts << asLob(argument);
        return u'(' + parts.join(" || ") + u')';
    }
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::Text || tokens[0].text.size() <= kLiteralPiece)
        return "TO_NCLOB(" + operand + u')';
    const QString prefix = operand.startsWith(u'N', Qt::CaseInsensitive) ? "N'" : "'";
    const QString& text = tokens[0].text;
    QStringList pieces;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype rest = text.size() - from;
        qsizetype size = rest < kLiteralPiece + kShortestPiece ? rest : kLiteralPiece;
        if (from + size < text.size() && text[from + size - 1].isHighSurrogate())
            --size;
        pieces << prefix + text.mid(from, size).replace(u'\'', "''") + u'\'';
        from += size;
    }
    pieces.front() = "TO_NCLOB(" + pieces.front() + u')';
    return u'(' + pieces.join(" || ") + u')';
}

/// A binary sort key holds at most 2000 bytes in a standard database, so NLSSORT fails on a longer text, or in older
/// versions keeps its first 2000 bytes alone. An equality under a binary collation compares the texts themselves, as
/// LOBs, character by character and by their lengths: exact for any length, and under any NLS_COMP and NLS_SORT. SQL
/// Server takes the collation of either side for both; a side that is no text (or an empty one, which is Null on
/// Oracle) is left to `collation`.
std::optional<Edit> binaryEquality(const Place& at) {
    // An operand of arithmetic or of a concatenation is only part of the side that is compared.
    const auto joins = [](const Token& token) {
        return std::ranges::any_of(std::array{"+", "-", "*", "/", "%", "||"},
                                   [&](const char* sign) { return token.is(sign); });
    };
    if (joins(at[-1]))
        return std::nullopt;
    const std::optional<qsizetype> last = operandEnd(at);
    if (!last || !at[*last + 1].is("COLLATE") || !isBinaryCollation(at[*last + 2]))
        return std::nullopt;
    const Token comparison = at[*last + 3];
    const bool equal = comparison.is("=");
    if (!equal && !comparison.is("<>") && !comparison.is("!="))
        return std::nullopt;
    const Place right = at.shifted(*last + 4);
    const std::optional<qsizetype> rightLast = operandEnd(right);
    if (!rightLast || right[0].is("NLSSORT") || (right[0].kind == TokenKind::Text && right[0].text.isEmpty()) ||
        (*rightLast == 0 && right[0].kind == TokenKind::Number))
        return std::nullopt;
    const bool collated = right[*rightLast + 1].is("COLLATE");
    if (collated && !isBinaryCollation(right[*rightLast + 2]))
        return std::nullopt;
    const qsizetype end = collated ? right[*rightLast + 2].end() : right[*rightLast].end();
    const Token next = right[*rightLast + (collated ? 3 : 1)];
    if (next.is("COLLATE") || joins(next))
        return std::nullopt;
    const QString left = asLob(at.text(at[0].offset, at[*last].end()));
    const QString other = asLob(at.text(right[0].offset, right[*rightLast].end()));
    // The lengths too, so that a text is never taken for one that it begins.
    const QString compared = "DBMS_LOB.COMPARE(" + left + ", " + other + ")";
    const QString lengths = "LENGTH(" + left + (equal ? ") = LENGTH(" : ") <> LENGTH(") + other + ')';
    return Edit{end,
                equal ? '(' + compared + " = 0 AND " + lengths + ')' : '(' + compared + " <> 0 OR " + lengths + ')'};
}

/// A number with an exponent is a float in T-SQL, and an exact NUMBER on Oracle: it is written as a BINARY_DOUBLE,
/// which reads back as the same double. A column of any numeric type compared with it is then taken as a double too,
/// which is what a driver reads from it, so a float read and written back compares exactly.
std::optional<Edit> floatNumber(const Place& at) {
    const Token number = at[0];
    if (number.kind != TokenKind::Number || !number.text.contains(u'e', Qt::CaseInsensitive) ||
        (at.has(1) && at[1].offset == number.end() && at[1].isName()))
        return std::nullopt;
    return Edit{number.end(), at.text(number.offset, number.end()) + u'D'};
}

/// An operand compared under another collation is compared by its sort key in Oracle's nearest one, whatever the
/// session's NLS_COMP and NLS_SORT say. SQL Server compares both sides under a collation that one of them names, and
/// Oracle would compare a sort key with a text, so an operand on the right without one of its own gets it too. The
/// binary key is the text's own bytes, in the character set of its type: a national column's and a plain literal's
/// keys would differ for the same text, so both are taken in the national one.
std::optional<Edit> collation(const Place& at) {
    const std::optional<qsizetype> last = operandEnd(at);
    if (!last || !at[*last + 1].is("COLLATE") || !at[*last + 2].isName())
        return std::nullopt;
    const Token name = at[*last + 2];
    const QString operand = at.text(at[0].offset, at[*last].end());
    const QString sort = name.text.contains("_BIN", Qt::CaseInsensitive)    ? "BINARY"
                         : name.text.endsWith("CI_AI", Qt::CaseInsensitive) ? "BINARY_AI"
                         : name.text.endsWith("CI_AS", Qt::CaseInsensitive) ? "BINARY_CI"
                                                                            : "";
    if (sort.isEmpty())
        return Edit{name.end(), operand};
    const auto key = [&](const QString& text) { return "NLSSORT(TO_NCHAR(" + text + "), 'NLS_SORT=" + sort + "')"; };

    const qsizetype comparison = *last + 3;
    const bool compares = std::ranges::any_of(std::array{"=", "<>", "!=", "<", ">", "<=", ">="},
                                              [&](const char* symbol) { return at[comparison].is(symbol); });
    const Place right = at.shifted(comparison + 1);
    const qsizetype rightLast = compares ? operandEnd(right).value_or(-1) : -1;
    // The right side has been rewritten already, its own COLLATE into a sort key. An empty text is Null on Oracle,
    // which the comparison with '' becomes.
    const bool empty = right[0].kind == TokenKind::Text && right[0].text.isEmpty();
    const bool bare = rightLast >= 0 && !empty && !right[0].is("NLSSORT") &&
                      !std::ranges::any_of(std::array{"COLLATE", "+", "-", "*", "/", "%", "||"},
                                           [&](const char* next) { return right[rightLast + 1].is(next); });
    if (!bare)
        return Edit{name.end(), key(operand)};
    const qsizetype end = right[rightLast].end();
    return Edit{end, key(operand) + at.text(name.end(), right[0].offset) + key(at.text(right[0].offset, end))};
}

/// A procedure is called through the driver's escape, which Oracle's driver turns into its own call.
std::optional<Edit> procedureCall(const Place& at) {
    if (at.has(-1) || !(at[0].is("EXEC") || at[0].is("EXECUTE")) || !at[1].isName())
        return std::nullopt;
    const qsizetype end = at[at.find(1, 1, [](const Token&) { return false; }) - 1].end();
    const QString argumentList = at.has(2) ? at.text(at[2].offset, end) : QString();
    return Edit{end, "{CALL " + at[1].text + u'(' + argumentList + ")}"};
}

/// A value written as text, in a date style when one is given. A style that has no equal here is refused, rather than
/// shown otherwise than on SQL Server.
std::optional<Edit> conversionToText(const Place& at) {
    const bool text = std::ranges::any_of(std::array{"NVARCHAR", "VARCHAR", "NCHAR", "CHAR"},
                                          [&](const char* type) { return at[2].is(type); });
    const auto call = at[0].is("CONVERT") && text && at[3].is(",") ? callAt(at) : std::nullopt;
    if (!call || call->arguments.size() < 2 || call->arguments.size() > 3)
        return std::nullopt;
    const QString& value = call->arguments[1];
    if (call->arguments.size() == 2)
        return Edit{call->end, "TO_CHAR(" + value + u')'};
    const int number = call->arguments[2].toInt();
    const auto* const style = std::ranges::find(kDateStyles, number, &DateStyle::number);
    if (style == kDateStyles.end())
        throw Error(errors::kInvalidArgument,
                    QString("El estilo de fecha %1 no tiene equivalente en Oracle.").arg(call->arguments[2]));
    return Edit{call->end, "TO_CHAR(" + value + u',' + style->pattern + u')'};
}

/// Oracle's CONCAT joins two texts; more are joined by its operator, which takes Null for the empty text as SQL
/// Server's CONCAT does.
std::optional<Edit> concatenation(const Place& at) {
    const auto call = at[0].is("CONCAT") ? callAt(at) : std::nullopt;
    if (!call || call->arguments.size() < 3)
        return std::nullopt;
    return Edit{call->end, u'(' + call->arguments.join(" || ") + u')'};
}

/// Oracle names its variable texts otherwise, and wants their length, which SQL Server takes as 30 when not given.
std::optional<Edit> variableTextType(const Place& at) {
    const bool national = at[0].is("NVARCHAR");
    if (!at[-1].is("AS") || !(national || at[0].is("VARCHAR")))
        return std::nullopt;
    return Edit{at[0].end(), QString(national ? "NVARCHAR2" : "VARCHAR2") + (at[1].is("(") ? "" : "(30)")};
}

/// Oracle takes a bare * only alone, so beside other columns it stands for the columns of the one table read.
std::optional<Edit> starBesideColumns(const Place& at) {
    const qsizetype star = at[1].is("DISTINCT") ? 2 : 1;
    if (!at[0].is("SELECT") || !at[star].is("*") || !at[star + 1].is(","))
        return std::nullopt;
    const int depth = at[0].depth;
    const auto sameLevel = [depth](const Token& token, std::initializer_list<const char*> words) {
        return token.depth < depth ||
               (token.depth == depth && std::ranges::any_of(words, [&](const char* word) { return token.is(word); }));
    };
    const qsizetype from = at.find(star + 1, 1, [&](const Token& token) { return sameLevel(token, {"FROM"}); });
    const Token source = at[from + 1];
    if (!at[from].is("FROM") || !source.isName() || at[from + 2].is("."))
        return std::nullopt;
    const qsizetype end = at.find(from + 2, 1, [&](const Token& token) {
        return sameLevel(token, {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "JOIN", ",", ";"});
    });
    if (at[end].is("JOIN") || at[end].is(","))
        return std::nullopt;
    const Token alias = at[from + 2];
    const bool aliased = alias.kind == TokenKind::Word && from + 2 < end && !tsql::isReserved(alias.text);
    const QString qualifier = aliased ? alias.text : at.text(source.offset, source.end());
    return Edit{at[star].end(), at.text(at[0].offset, at[star].offset) + qualifier + ".*"};
}

/// Oracle writes bytes as the text of their hex digits, which a statement may hold only up to 4000 characters.
std::optional<Edit> bytesLiteral(const Place& at) {
    const Token literal = at[0];
    if (literal.kind != TokenKind::Binary)
        return std::nullopt;
    const QString digits = literal.text.mid(2);
    if (digits.size() > kLongestLiteral)
        throw Error(
            errors::kInvalidArgument,
            QString("Oracle no admite en una sentencia un valor binario de más de %1 bytes.").arg(kLongestLiteral / 2));
    return Edit{literal.end(), "HEXTORAW('" + digits + "')"};
}

/// Oracle's column takes its default unnamed, before whether it may be Null: "ADD C int Null CONSTRAINT DF_T_C
/// DEFAULT (0)" becomes "ADD C int DEFAULT (0) Null".
std::optional<Edit> namedDefault(const Place& at) {
    if (at.has(-1) || !at[0].is("ALTER") || !at[1].is("TABLE"))
        return std::nullopt;
    const qsizetype constraint =
        at.find(2, 1, [](const Token& token) { return token.depth == 0 && token.is("CONSTRAINT"); });
    if (!at.has(constraint) || !at[constraint + 1].isName() || !at[constraint + 2].is("DEFAULT"))
        return std::nullopt;
    const qsizetype nulls = !at[constraint - 1].is("NULL") ? constraint
                            : at[constraint - 2].is("NOT") ? constraint - 2
                                                           : constraint - 1;
    const qsizetype end = at[at.find(constraint, 1, [](const Token&) { return false; }) - 1].end();
    const QString nullClause = at.text(at[nulls].offset, at[constraint].offset).trimmed();
    const QString defaultClause = at.text(at[constraint + 2].offset, end);
    return Edit{end, at.text(at[0].offset, at[nulls].offset).trimmed() + u' ' + defaultClause +
                         (nullClause.isEmpty() ? QString() : u' ' + nullClause)};
}

} // namespace

QString rewriteForOracle(const QString& statement) {
    if (Utilidades::ContarPalabras(statement) < 2)
        return sameText(statement, u"LEN") ? "LENGTH" : statement;
    const std::vector<Token> tokens = tsql::scan(statement);
    if (!tokens.empty() && tokens.back().kind == TokenKind::Unclosed)
        throw Error(errors::kInvalidArgument, "La sentencia tiene un texto sin cerrar.");

    QString sql = statement;
    for (const Renaming& renaming : kRenamings)
        sql = tsql::replaceKeyword(sql, renaming.tsql, renaming.oracle);
    for (const Rule rule : {procedureCall, binaryEquality,   collation,         tableNames,       selectFromDual,
                            topToRownum,   leftAndRight,     datePart,          wholeCast,        conversionToText,
                            concatenation, variableTextType, starBesideColumns, bracketsToQuotes, dateLiteral,
                            bytesLiteral,  floatNumber,      namedDefault,      charindexToInstr, emptyTextToNull})
        sql = ::apply(rule, sql);
    return sql;
}

std::optional<Crosstab> crosstabCall(const QString& statement) {
    const std::vector<Token> tokens = tsql::scan(statement);
    if (tokens.size() < 2 || !(tokens[0].is("EXEC") || tokens[0].is("EXECUTE")))
        return std::nullopt;
    size_t name = 1;
    while (name + 2 < tokens.size() && tokens[name + 1].is(".") && tokens[name + 2].isName())
        name += 2;
    if (!tokens[name].isName() || tokens[name].text.compare("pr_crosstab", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList arguments;
    for (size_t at = name + 1; at < tokens.size(); at += 2) {
        if (tokens[at].kind != TokenKind::Text || (at + 1 < tokens.size() && !tokens[at + 1].is(",")))
            throw Error(errors::kInvalidArgument, "El procedimiento pr_crosstab recibe solo textos.");
        arguments << tokens[at].text;
    }
    try {
        return Crosstab(arguments, Crosstab::Grouping::Binary);
    } catch (const tsql::SqlError& refused) {
        throw Error(errors::kInvalidArgument, refused.message());
    }
}
