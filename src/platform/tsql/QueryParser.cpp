#include "platform/tsql/QueryParser.h"

#include <algorithm>
#include <array>

namespace tsql {
namespace {

using Kind = Expr::Kind;

constexpr int kConvertedTextSize = 30;
constexpr std::size_t kMaxOperands = 500;

constexpr std::array kTableHints = {"NOLOCK",  "READUNCOMMITTED", "READCOMMITTED", "READPAST",
                                    "UPDLOCK", "HOLDLOCK",        "SERIALIZABLE",  "ROWLOCK",
                                    "TABLOCK", "TABLOCKX",        "XLOCK",         "NOWAIT"};

struct Comparison {
    const char* written;
    const char* meaning;
};

constexpr std::array kComparisons = std::to_array<Comparison>({{"=", "="},
                                                               {"<>", "<>"},
                                                               {"!=", "<>"},
                                                               {"<", "<"},
                                                               {">", ">"},
                                                               {"<=", "<="},
                                                               {">=", ">="},
                                                               {"!>", "<="},
                                                               {"!<", ">="}});

bool isTableHint(const Token& token) {
    return std::ranges::any_of(kTableHints, [&](const char* hint) { return token.is(hint); });
}

Expr node(Kind kind, Expr operand, QString text = {}) {
    Expr result{kind, std::move(text)};
    result.args.push_back(std::move(operand));
    return result;
}

Expr comparison(Expr left, const char* op, Expr right) {
    Expr result = node(Kind::Compare, std::move(left), op);
    result.args.push_back(std::move(right));
    return result;
}

Expr negatedIf(bool negated, Expr condition) {
    return negated ? node(Kind::Not, std::move(condition)) : std::move(condition);
}

} // namespace

Query QueryParser::query() {
    const NestingGuard guard = m_in.nest();
    Query query;
    query.selects.push_back(select());
    while (m_in.peek().is("UNION") || m_in.peek().is("EXCEPT") || m_in.peek().is("INTERSECT")) {
        const QString op = m_in.accept("UNION", "ALL") ? "UNION ALL" : m_in.take().text.toUpper();
        query.selects.push_back(select());
        query.selects.back().setOperator = op;
    }

    query.orderBy = orderBy();
    if (!query.orderBy.empty() && !query.selects.front().top && m_in.accept("OFFSET")) {
        query.offset = rowCount();
        if (m_in.accept("FETCH", "NEXT") || m_in.accept("FETCH", "FIRST")) {
            if (m_in.peek().text == "0")
                m_in.fail();
            query.fetch = rowCount();
            m_in.expect("ONLY");
        }
    }
    return query;
}

qint64 QueryParser::rowCount() {
    const qint64 count = m_in.integer();
    if (!m_in.accept("ROW"))
        m_in.expect("ROWS");
    return count;
}

Select QueryParser::select() {
    Select select;
    m_in.expect("SELECT");
    select.distinct = !m_in.accept("ALL") && m_in.accept("DISTINCT");
    select.top = top();
    do
        select.items.push_back(selectItem());
    while (m_in.accept(","));

    if (m_in.accept("FROM"))
        select.from = from();
    if (m_in.accept("WHERE"))
        select.where = condition();
    if (m_in.accept("GROUP", "BY"))
        select.groupBy = values();
    if (m_in.accept("HAVING"))
        select.having = condition();
    return select;
}

std::optional<Top> QueryParser::top() {
    if (!m_in.accept("TOP"))
        return std::nullopt;
    const bool parenthesised = m_in.accept("(");
    const qint64 count = m_in.integer();
    if (parenthesised)
        m_in.expect(")");
    return Top{count, count <= 100 && m_in.accept("PERCENT")};
}

SelectItem QueryParser::selectItem() {
    if (std::optional<Expr> all = star())
        return {std::move(*all)};
    if (m_in.atName() && m_in.peek(1).is("=")) {
        const QString name = m_in.name();
        m_in.expect("=");
        return {value(), name};
    }
    Expr expr = value();
    if (m_in.peek(m_in.peek().is("AS") ? 1 : 0).kind != TokenKind::Text)
        return {std::move(expr), alias()};
    m_in.accept("AS");
    return {std::move(expr), m_in.text()};
}

std::optional<Expr> QueryParser::star() {
    std::size_t ahead = 0;
    while (m_in.peek(ahead).isName() && m_in.peek(ahead + 1).is("."))
        ahead += 2;
    if (!m_in.peek(ahead).is("*"))
        return std::nullopt;

    Expr all{Kind::Star};
    while (!m_in.accept("*")) {
        all.qualifier = m_in.name();
        m_in.expect(".");
    }
    return all;
}

QString QueryParser::alias() {
    return m_in.accept("AS") || m_in.atName() ? m_in.name() : QString();
}

std::vector<TableSource> QueryParser::from() {
    std::vector<TableSource> sources;
    sources.push_back(tableSource());
    while (const std::optional<Join> join = joinKind()) {
        TableSource& source = sources.emplace_back(tableSource());
        source.join = *join;
        if (join != Join::Cross) {
            m_in.expect("ON");
            source.on = condition();
        }
    }
    return sources;
}

std::optional<Join> QueryParser::joinKind() {
    if (m_in.accept(",") || m_in.accept("CROSS", "JOIN"))
        return Join::Cross;
    if (m_in.accept("JOIN") || m_in.accept("INNER", "JOIN"))
        return Join::Inner;
    for (const auto& [keyword, join] :
         {std::pair{"LEFT", Join::Left}, std::pair{"RIGHT", Join::Right}, std::pair{"FULL", Join::Full}}) {
        if (m_in.accept(keyword)) {
            m_in.accept("OUTER");
            m_in.expect("JOIN");
            return join;
        }
    }
    return std::nullopt;
}

TableSource QueryParser::tableSource() {
    TableSource source;
    if (m_in.peek().is("(")) {
        source.derived = subquery();
        m_in.accept("AS");
        source.alias = m_in.name();
    } else {
        source.name = m_in.objectName();
        source.alias = alias();
        skipTableHints();
    }
    return source;
}

void QueryParser::skipTableHints() {
    if (!m_in.accept("WITH", "(") && !(isTableHint(m_in.peek(1)) && m_in.accept("(")))
        return;
    do {
        const Token& hint = m_in.take();
        if (!isTableHint(hint))
            refuse(Refusal::UnknownHint, "'%1' no es una sugerencia de tabla reconocida.", hint.text);
    } while (m_in.accept(","));
    m_in.expect(")");
}

std::vector<OrderItem> QueryParser::orderBy() {
    std::vector<OrderItem> items;
    if (!m_in.accept("ORDER", "BY"))
        return items;
    do
        items.push_back({value(), !m_in.accept("ASC") && m_in.accept("DESC")});
    while (m_in.accept(","));
    return items;
}

bool QueryParser::atSubquery() const {
    return m_in.peek().is("(") && m_in.peek(1).is("SELECT");
}

std::shared_ptr<const Query> QueryParser::subquery() {
    m_in.expect("(");
    auto inner = std::make_shared<const Query>(query());
    m_in.expect(")");
    return inner;
}

Expr QueryParser::condition() {
    return logical(Kind::Or, "OR", &QueryParser::conjunction);
}

Expr QueryParser::conjunction() {
    return logical(Kind::And, "AND", &QueryParser::negation);
}

Expr QueryParser::logical(Kind kind, const char* keyword, Expr (QueryParser::*operand)()) {
    Expr first = (this->*operand)();
    if (!m_in.peek().is(keyword))
        return first;
    Expr chain = node(kind, std::move(first));
    while (m_in.accept(keyword))
        chain.args.push_back((this->*operand)());
    return chain;
}

Expr QueryParser::negation() {
    if (m_in.accept("NOT")) {
        const NestingGuard guard = m_in.nest();
        return node(Kind::Not, negation());
    }
    if (m_in.accept("EXISTS"))
        return {.kind = Kind::Exists, .query = subquery()};
    return predicate();
}

// A parenthesis may hold a value or a condition, so a bare value gets through here; the translator
// refuses it where a condition is needed.
Expr QueryParser::predicate() {
    Expr subject = value();
    for (const auto& [written, meaning] : kComparisons) {
        if (m_in.accept(written))
            return comparison(std::move(subject), meaning, value());
    }
    if (m_in.accept("IS")) {
        const bool negated = m_in.accept("NOT");
        m_in.expect("NULL");
        return negatedIf(negated, node(Kind::IsNull, std::move(subject)));
    }
    const bool negated = m_in.accept("NOT");
    if (negated || m_in.peek().is("IN") || m_in.peek().is("LIKE") || m_in.peek().is("BETWEEN"))
        return negatedIf(negated, membership(std::move(subject)));
    return subject;
}

Expr QueryParser::membership(Expr subject) {
    Expr test = node(Kind::In, std::move(subject));
    if (m_in.accept("BETWEEN")) {
        test.kind = Kind::Between;
        test.args.push_back(value());
        m_in.expect("AND");
        test.args.push_back(value());
    } else if (m_in.accept("LIKE")) {
        test.kind = Kind::Like;
        test.args.push_back(value());
        if (m_in.accept("ESCAPE"))
            test.args.push_back(value());
    } else {
        m_in.expect("IN");
        if (atSubquery()) {
            test.query = subquery();
            return test;
        }
        m_in.expect("(");
        std::ranges::move(values(), std::back_inserter(test.args));
        m_in.expect(")");
    }
    return test;
}

std::vector<Expr> QueryParser::values() {
    std::vector<Expr> list;
    do
        list.push_back(value());
    while (m_in.accept(","));
    return list;
}

Expr QueryParser::value() {
    return arithmetic(u"+-", &QueryParser::product);
}

Expr QueryParser::product() {
    return arithmetic(u"*/%", &QueryParser::signedValue);
}

Expr QueryParser::arithmetic(QStringView operators, Expr (QueryParser::*operand)()) {
    const auto atOperator = [&] {
        const Token& next = m_in.peek();
        return next.kind == TokenKind::Symbol && next.text.size() == 1 && operators.contains(next.text.front());
    };
    Expr first = (this->*operand)();
    if (!atOperator())
        return first;
    Expr chain = node(Kind::Arithmetic, std::move(first));
    while (atOperator()) {
        if (chain.args.size() == kMaxOperands)
            refuse(Refusal::TooDeep, "La expresión tiene demasiados operandos.");
        chain.text += m_in.take().text;
        chain.args.push_back((this->*operand)());
    }
    return chain;
}

Expr QueryParser::signedValue() {
    const NestingGuard guard = m_in.nest();
    if (m_in.accept("-"))
        return node(Kind::Negate, signedValue());
    if (m_in.accept("+"))
        return signedValue();
    Expr operand = primary();
    if (m_in.accept("COLLATE"))
        return node(Kind::Collate, std::move(operand), m_in.name());
    return operand;
}

Expr QueryParser::primary() {
    switch (m_in.peek().kind) {
    case TokenKind::Number:
        return {Kind::Number, m_in.take().text};
    case TokenKind::Text: {
        Expr literal{Kind::Text};
        literal.type.national = m_in.isNational(m_in.peek());
        literal.text = m_in.take().text;
        return literal;
    }
    case TokenKind::Binary:
        return {Kind::Binary, m_in.take().text};
    case TokenKind::Variable:
        return {Kind::Variable, m_in.take().text};
    default:
        break;
    }
    if (atSubquery())
        return {.kind = Kind::Subquery, .query = subquery()};
    if (m_in.accept("(")) {
        Expr inner = condition();
        m_in.expect(")");
        return inner;
    }
    if (m_in.accept("NULL"))
        return {};
    if (m_in.accept("CURRENT_TIMESTAMP"))
        return {Kind::Call, "GETDATE"};
    if (m_in.accept("CASE"))
        return caseExpression();
    if (m_in.peek().kind != TokenKind::Word || !m_in.peek(1).is("("))
        return column();
    const auto names = {"CAST", "CONVERT", "TRY_CAST", "TRY_CONVERT"};
    return std::ranges::any_of(names, [&](const char* name) { return m_in.peek().is(name); }) ? conversion() : call();
}

Expr QueryParser::column() {
    constexpr int kMaxParts = 4;
    Expr column{Kind::Column, m_in.name()};
    for (int parts = 1; parts < kMaxParts && m_in.accept("."); ++parts)
        column.qualifier = std::exchange(column.text, m_in.name());
    return column;
}

Expr QueryParser::call() {
    const Token& name = m_in.peek();
    if (!m_in.atName() && !(name.is("LEFT") || name.is("RIGHT") || name.is("COALESCE") || name.is("NULLIF")))
        m_in.fail();

    Expr call{Kind::Call, m_in.take().text.toUpper()};
    m_in.expect("(");
    call.distinct = m_in.accept("DISTINCT");
    if (call.text == "IIF") {
        call.kind = Kind::Case;
        call.args.push_back(condition());
        for (int branch = 0; branch < 2; ++branch) {
            m_in.expect(",");
            call.args.push_back(value());
        }
    } else if (!call.distinct && m_in.accept("*")) {
        call.args.push_back({Kind::Star});
    } else if (!m_in.peek().is(")")) {
        call.args = values();
    }
    m_in.expect(")");

    if (call.kind == Kind::Call && m_in.accept("OVER", "(")) {
        Window window;
        if (m_in.accept("PARTITION", "BY"))
            window.partitionBy = values();
        window.orderBy = orderBy();
        m_in.expect(")");
        call.window = std::make_shared<const Window>(std::move(window));
    }
    return call;
}

Expr QueryParser::conversion() {
    const QString name = m_in.take().text.toUpper();
    Expr conversion{name.startsWith("TRY_") ? Kind::TryConvert : Kind::Convert};
    m_in.expect("(");
    if (name.endsWith("CAST")) {
        conversion.args.push_back(value());
        m_in.expect("AS");
        conversion.type = type(kConvertedTextSize);
    } else {
        conversion.type = type(kConvertedTextSize);
        m_in.expect(",");
        conversion.args.push_back(value());
        if (m_in.accept(","))
            conversion.args.push_back({Kind::Number, QString::number(m_in.integer())});
    }
    m_in.expect(")");
    return conversion;
}

Expr QueryParser::caseExpression() {
    Expr choice{Kind::Case};
    if (!m_in.peek().is("WHEN")) {
        choice.kind = Kind::CaseOf;
        choice.args.push_back(value());
    }
    do {
        m_in.expect("WHEN");
        choice.args.push_back(choice.kind == Kind::CaseOf ? value() : condition());
        m_in.expect("THEN");
        choice.args.push_back(value());
    } while (m_in.peek().is("WHEN"));
    choice.args.push_back(m_in.accept("ELSE") ? value() : Expr());
    m_in.expect("END");
    return choice;
}

Type QueryParser::type(int defaultSize) {
    const auto number = [&] { return static_cast<int>(std::min<qint64>(m_in.integer(), INT_MAX)); };
    const QString name = m_in.name();
    std::optional<int> size;
    std::optional<int> scale;
    if (m_in.accept("(")) {
        size = m_in.accept("MAX") ? kUnbounded : number();
        if (m_in.accept(","))
            scale = number();
        m_in.expect(")");
    }
    Type type = namedType(name, size, scale);
    if (type.size == 0 && (type.isText() || type.kind == TypeKind::Binary))
        type.size = defaultSize;
    return type;
}

} // namespace tsql
