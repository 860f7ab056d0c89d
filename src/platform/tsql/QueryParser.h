#pragma once

#include "platform/tsql/Ast.h"
#include "platform/tsql/TokenCursor.h"

namespace tsql {

/// The grammar of queries and expressions, which contain each other.
class QueryParser {
public:
    explicit QueryParser(TokenCursor& tokens) : m_in(tokens) {}

    Query query();
    Expr condition();
    Expr value();
    /// `defaultSize` is that of a text type written without one.
    Type type(int defaultSize);
    std::optional<Top> top();
    void skipTableHints();

private:
    Select select();
    SelectItem selectItem();
    std::optional<Expr> star();
    std::vector<TableSource> from();
    std::optional<Join> joinKind();
    TableSource tableSource();
    QString alias();
    std::vector<OrderItem> orderBy();
    qint64 rowCount();
    std::shared_ptr<const Query> subquery();
    bool atSubquery() const;

    Expr logical(Expr::Kind kind, const char* keyword, Expr (QueryParser::*operand)());
    Expr conjunction();
    Expr negation();
    Expr predicate();
    Expr membership(Expr subject);
    Expr arithmetic(QStringView operators, Expr (QueryParser::*operand)());
    Expr product();
    Expr signedValue();
    Expr primary();
    Expr column();
    Expr call();
    Expr conversion();
    Expr caseExpression();
    std::vector<Expr> values();

    TokenCursor& m_in;
};

} // namespace tsql
