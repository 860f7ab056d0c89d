#include "platform/reports/Phrase.h"

#include "platform/reports/ReportError.h"
#include "platform/reports/Tokens.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <QRegularExpression>

namespace reports {
namespace {

using tsql::TokenKind;
using Expression = std::function<Value(const Scope&)>;
using Format = std::function<QString(const Value&)>;

/// The parser and what it builds both recurse.
constexpr int kLongestExpression = 500;
constexpr int kUsualDecimals = 2;

/// Beside a number Null counts as 0, so that a carcass with one half weighed still has a weight.
Value calculate(char operation, const Value& left, const Value& right) {
    if (left.isNull() && right.isNull())
        return {};
    const Currency a = left.toCurrency();
    const Currency b = right.toCurrency();
    if (operation == '/')
        return b == 0 ? Value() : Value(a / b);
    const Currency result = operation == '+' ? a + b : operation == '-' ? a - b : a * b;
    const bool whole = left.kind() != Value::Kind::Decimal && left.kind() != Value::Kind::Float &&
                       right.kind() != Value::Kind::Decimal && right.kind() != Value::Kind::Float &&
                       result == result.truncated();
    return whole ? Value(result.truncated()) : Value(result);
}

Expression constant(Currency number) {
    const Value value = number == number.truncated() ? Value(number.truncated()) : Value(number);
    return [value](const Scope&) { return value; };
}

Expression combine(char operation, const Expression& left, const Expression& right) {
    return [=](const Scope& scope) { return calculate(operation, left(scope), right(scope)); };
}

Value sumOver(std::span<const int> rows, const Expression& term, Scope scope) {
    scope.rows = {};
    term(scope); // a wrong field must show even when there are no rows
    Value sum;
    for (const int& row : rows) {
        scope.rows = {&row, 1};
        sum = calculate('+', sum, term(scope));
    }
    return sum;
}

Expression sumOf(const Expression& term) {
    return [term](const Scope& scope) { return sumOver(scope.rows, term, scope); };
}

/// The rows where `term` is neither Null, blank nor zero.
Expression countOf(const Expression& term) {
    const Expression oneIfGiven = [term](const Scope& scope) {
        const Value value = term(scope);
        return Value(value.kind() == Value::Kind::Text || value.kind() == Value::Kind::Date
                         ? !value.toText().trimmed().isEmpty()
                         : value.toBool());
    };
    return combine('+', constant(0), sumOf(oneIfGiven));
}

const std::pair<const char*, Expression> kPlainFunctions[] = {
    {"count", [](const Scope& scope) { return Value(scope.rows.size()); }},
    {"row", [](const Scope& scope) { return Value(scope.rowNumber); }},
    {"page", [](const Scope& scope) { return Value(scope.page); }},
    {"pages", [](const Scope& scope) { return Value(scope.pages); }},
    {"now", [](const Scope& scope) { return Value(scope.data->printedAt); }},
};

class ExpressionParser {
public:
    explicit ExpressionParser(const QString& text) : m_tokens(text, kTemplateBroken) {
        if (text.size() > kLongestExpression)
            m_tokens.refuse();
    }

    Expression parse() {
        Expression whole = sum();
        m_tokens.expectEnd();
        return whole;
    }

private:
    Expression sum() { return chain("+", "-", &ExpressionParser::product); }
    Expression product() { return chain("*", "/", &ExpressionParser::operand); }

    Expression chain(const char* one, const char* other, Expression (ExpressionParser::*next)()) {
        Expression left = (this->*next)();
        for (;;) {
            const char* operation = m_tokens.accept(one) ? one : m_tokens.accept(other) ? other : nullptr;
            if (!operation)
                return left;
            left = combine(*operation, left, (this->*next)());
        }
    }

    Expression operand() {
        if (m_tokens.accept("("))
            return upToParenthesis();
        if (m_tokens.nextIs(TokenKind::Variable))
            return formula(m_tokens.take(TokenKind::Variable).remove('@').toUpper());
        if (!m_tokens.nextIs(TokenKind::Word))
            return constant(m_tokens.takeLiteral().toCurrency());

        const QString name = m_tokens.take(TokenKind::Word);
        if (m_tokens.accept("("))
            return function(name.toLower());
        return [name](const Scope& scope) {
            return scope.data->cell(scope.rows.empty() ? std::nullopt : std::optional(scope.rows.front()), name);
        };
    }

    Expression upToParenthesis() {
        Expression inner = sum();
        m_tokens.expect(")");
        return inner;
    }

    Expression function(const QString& name) {
        for (const auto& [known, plain] : kPlainFunctions) {
            if (name == known && m_tokens.accept(")"))
                return plain;
        }
        const Expression term = upToParenthesis();
        if (name == "sum")
            return sumOf(term);
        if (name == "count")
            return countOf(term);
        if (name == "total")
            return [term](const Scope& scope) { return sumOver(scope.data->rows, term, scope); };
        m_tokens.refuse();
    }

    static Expression formula(const QString& name) {
        return [name](const Scope& scope) {
            if (!scope.data->formulas.contains(name))
                throw Error(kTemplateBroken, "El reporte no declara la fórmula " + name);
            return Value(scope.data->formulas.value(name));
        };
    }

    Tokens m_tokens;
};

QString withDecimals(const Value& value, int decimals) {
    return regional::formatNumber(value.toCurrency(), decimals, regional::Grouping::Thousands);
}

/// Whole numbers are mostly lots and sheets, which take no thousands mark.
QString asUsual(const Value& value) {
    const bool isAmount = value.kind() == Value::Kind::Decimal || value.kind() == Value::Kind::Float;
    if (isAmount)
        return withDecimals(value, kUsualDecimals);
    return value.kind() == Value::Kind::Date ? regional::formatDate(value.toDate()) : value.toText().trimmed();
}

Format formatNamed(const QString& name) {
    static const QRegularExpression kNumber("^([0-4])(z?)$");
    if (name.isEmpty())
        return asUsual;
    if (name == "plain")
        return [](const Value& value) { return value.toText().trimmed(); };
    if (name == "date")
        return [](const Value& value) { return regional::formatDate(value.toDate()); };
    if (name == "time")
        return [](const Value& value) { return value.toTime().toString("hh:mm"); };
    const auto number = kNumber.match(name);
    if (!number.hasMatch())
        throw Error(kTemplateBroken, "formato desconocido: " + name);
    return [decimals = number.captured(1).toInt(), hideZero = name.endsWith('z')](const Value& value) {
        return value.isNull() || (hideZero && !value.toBool()) ? QString() : withDecimals(value, decimals);
    };
}

} // namespace

Phrase::Phrase(const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype open = text.indexOf('{', at);
        if (open != at) {
            const QString literal = text.mid(at, open < 0 ? -1 : open - at);
            m_pieces.emplace_back([literal](const Scope&) { return literal; });
            at += literal.size();
            continue;
        }
        const qsizetype close = text.indexOf('}', open);
        if (close < 0)
            throw Error(kTemplateBroken, "falta \"}\" en " + text);
        const QString inside = text.sliced(open + 1, close - open - 1);
        m_pieces.emplace_back([value = ExpressionParser(inside.section(':', 0, 0)).parse(),
                               format = formatNamed(inside.section(':', 1).trimmed())](const Scope& scope) {
            return format(value(scope));
        });
        at = close + 1;
    }
}

QString Phrase::render(const Scope& scope) const {
    QString text;
    for (const auto& piece : m_pieces)
        text += piece(scope);
    return text;
}

} // namespace reports
