#include "platform/tsql/Binder.h"

#include <array>

namespace tsql {
namespace {

using Kind = Expr::Kind;

/// Some translations repeat an operand, so nesting them doubles the text at each level.
constexpr qsizetype kMaxSqlSize = 1 << 26;
/// SQLite counts each AND or OR of a chain as a level, and allows a thousand.
constexpr qsizetype kChainLength = 100;

Operand binaryOperand(const QString& literal) {
    const QByteArray bytes = QByteArray::fromHex(literal.sliced(2).toLatin1());
    return constantOperand(bytes, {TypeKind::Binary, kUnbounded});
}

Operand collated(Operand text, const QString& collation) {
    const QString name = collation.toUpper();
    const bool known = name.startsWith("LATIN1_GENERAL_") || name.startsWith("SQL_LATIN1_GENERAL_CP1_") ||
                       name.startsWith("MODERN_SPANISH_");
    const bool binary = name.endsWith("_BIN2") && !name.startsWith("SQL_");
    if (!known || !(name.endsWith("_CI_AS") || name.endsWith("_CI_AI") || binary))
        refuse(Refusal::UnknownCollation, "La intercalación '%1' no es válida.", collation);
    if (!text.type.isText())
        refuse(Refusal::BadOperand, "COLLATE no se aplica al tipo de datos %1.", text.type.name());
    text.accents = binary ? Accents::Exact : (name.endsWith("_AI") ? Accents::Ignored : Accents::Count);
    text.origin = nullptr;
    return text;
}

QString comparison(const Operand& left, const QString& op, const Operand& right) {
    std::array operands{left, right};
    unifyForComparison(operands);
    const QString sql = keySql(operands[0]) + " " + op + " " + keySql(operands[1]);
    // A period is a small part of the years on file. Not told so, SQLite reads the whole table to save sorting it.
    const bool boundsPeriod = operands[0].type.isDate() && op != "=" && op != "<>";
    return boundsPeriod ? "likelihood(" + sql + ", 0.01)" : sql;
}

/// Under EXISTS, "*" selects no column, and so may stand beside GROUP BY.
Query withoutStar(Query query) {
    std::vector<SelectItem>& items = query.selects.front().items;
    if (query.selects.size() == 1 && items.size() == 1 && items[0].expr.kind == Kind::Star)
        items[0].expr = {};
    return query;
}

QString like(std::vector<Operand> operands) {
    Accents accents = Accents::Count;
    for (Operand& operand : operands) {
        operand = asText(operand);
        accents = std::max(accents, operand.accents);
    }
    operands.insert(operands.begin(), integerOperand(static_cast<int>(accents)));
    return runtimeCall("like", operands, {TypeKind::Bit}).sql;
}

} // namespace

Operand Binder::value(const Expr& expr, Scope& scope) {
    return rounded(preciseValue(expr, scope));
}

Operand Binder::preciseValue(const Expr& expr, Scope& scope) {
    const NestingGuard guard = nest();
    const qsizetype ungroupedBefore = scope.ungrouped.size();
    Operand operand = operandOf(expr, scope);
    if (operand.sql.size() > kMaxSqlSize)
        refuse(Refusal::TooDeep, "La instrucción SQL es demasiado larga.");
    if (!scope.groupKeys.isEmpty() && scope.groupKeys.contains(rounded(operand).sql))
        scope.ungrouped.resize(ungroupedBefore);
    return operand;
}

Operand Binder::operandOf(const Expr& expr, Scope& scope) {
    switch (expr.kind) {
    case Kind::Null:
        return constantOperand({}, {});
    case Kind::Number:
        return numberOperand(expr.text);
    case Kind::Text: {
        Operand literal = textOperand(expr.text);
        literal.type.national = expr.type.national;
        return literal;
    }
    case Kind::Binary:
        return binaryOperand(expr.text);
    case Kind::Variable:
        return variable(expr.text);
    case Kind::Column:
        return scope.resolve(expr.qualifier, expr.text);
    case Kind::Negate:
        // Read with its sign, the least value of money or bigint is in range.
        if (const Expr& number = expr.args[0]; number.kind == Kind::Number && !number.text.startsWith(u'-'))
            return numberOperand(u'-' + number.text);
        return negated(preciseValue(expr.args[0], scope));
    case Kind::Arithmetic:
        return chain(expr, scope);
    case Kind::Call:
        return call(expr, scope);
    case Kind::Convert:
    case Kind::TryConvert:
        return conversion(expr, scope);
    case Kind::Collate:
        return collated(value(expr.args[0], scope), expr.text);
    case Kind::Case:
    case Kind::CaseOf:
        return choice(expr, scope);
    case Kind::Subquery:
        return scalarSubquery(*expr.query, scope);
    default:
        refuse(Refusal::Syntax, "Sintaxis incorrecta: se esperaba un valor.");
    }
}

std::vector<Operand> Binder::values(const std::vector<Expr>& exprs, Scope& scope) {
    std::vector<Operand> operands;
    operands.reserve(exprs.size());
    for (const Expr& expr : exprs)
        operands.push_back(value(expr, scope));
    return operands;
}

Operand Binder::variable(const QString& name) const {
    if (sameName(name, "@@ROWCOUNT"))
        return integerOperand(m_session.rowCount);
    if (sameName(name, "@@TRANCOUNT"))
        return integerOperand(m_session.transactionCount);
    if (sameName(name, "@@ERROR"))
        return integerOperand(m_session.lastError);
    if (sameName(name, "@@IDENTITY"))
        return lastIdentity();
    refuse(Refusal::UnknownVariable, "Debe declarar la variable escalar '%1'.", name);
}

Operand Binder::chain(const Expr& expr, Scope& scope) {
    Operand result = preciseValue(expr.args[0], scope);
    for (qsizetype i = 0; i < expr.text.size(); ++i)
        result = arithmetic(result, expr.text[i], preciseValue(expr.args[static_cast<std::size_t>(i) + 1], scope));
    return result;
}

Operand Binder::conversion(const Expr& expr, Scope& scope) {
    const Operand operand = preciseValue(expr.args[0], scope);
    const int style = expr.args.size() > 1 ? expr.args[1].text.toInt() : 0;
    return expr.kind == Kind::TryConvert ? tryCast(operand, expr.type, style)
                                         : rounded(cast(operand, expr.type, style));
}

Operand Binder::choice(const Expr& expr, Scope& scope) {
    std::size_t next = 0;
    const std::optional subject =
        expr.kind == Kind::CaseOf ? std::optional(value(expr.args[next++], scope)) : std::nullopt;
    QStringList tests;
    std::vector<Operand> results;
    for (; next + 1 < expr.args.size(); next += 2) {
        const Expr& test = expr.args[next];
        tests << (subject ? comparison(*subject, "=", value(test, scope)) : condition(test, scope));
        results.push_back(value(expr.args[next + 1], scope));
    }
    results.push_back(value(expr.args.back(), scope));
    // Of the texts, nchar comes above varchar but below nvarchar, so that a fixed width may win.
    const auto any = [&](bool national, bool padded) {
        return std::ranges::any_of(results, [&](const Operand& result) {
            return result.type.isText() && result.type.national == national && result.type.padded == padded;
        });
    };
    const bool fixedWidthWins = any(true, true) && !any(true, false);
    Type type = unify(results);
    if (type.isText() && type.size != kUnbounded && fixedWidthWins) {
        type.padded = true;
        for (Operand& result : results)
            result = coerced(result, type);
    }

    QString sql = "CASE";
    for (qsizetype i = 0; i < tests.size(); ++i)
        sql += " WHEN " + tests[i] + " THEN " + results[static_cast<std::size_t>(i)].sql;
    return {.sql = sql + " ELSE " + results.back().sql + " END", .type = type, .accents = results.back().accents};
}

BoundQuery Binder::oneColumn(const Query& query, Scope& scope) {
    BoundQuery bound = nestedQuery(query, &scope);
    if (bound.columns.size() != 1)
        refuse(Refusal::SubqueryColumns, "Sin EXISTS, una subconsulta solo puede seleccionar una expresión.");
    return bound;
}

Operand Binder::scalarSubquery(const Query& query, Scope& scope) {
    const BoundQuery bound = oneColumn(query, scope);
    QString sql = bound.nestedSql();
    if (!bound.atMostOneRow) {
        sql = QString("SELECT CASE WHEN count(*) > 1 THEN %1 ELSE max(c0) END FROM (%2)")
                  .arg(failure(Refusal::SubqueryRows, "La subconsulta ha devuelto más de un valor."), sql);
    }
    return {"(" + sql + ")", bound.columns.front().value.type};
}

QString Binder::condition(const Expr& expr, Scope& scope) {
    const NestingGuard guard = nest();
    switch (expr.kind) {
    case Kind::Compare: {
        const std::vector<Operand> sides = values(expr.args, scope);
        return comparison(sides[0], expr.text, sides[1]);
    }
    case Kind::Between: {
        const std::vector<Operand> range = values(expr.args, scope);
        return "(" + comparison(range[0], ">=", range[1]) + " AND " + comparison(range[0], "<=", range[2]) + ")";
    }
    case Kind::Like:
        return like(values(expr.args, scope));
    case Kind::In:
        return membership(expr, scope);
    case Kind::IsNull:
        return value(expr.args[0], scope).sql + " IS NULL";
    case Kind::Exists:
        return "EXISTS (" + nestedQuery(withoutStar(*expr.query), &scope).nestedSql() + ")";
    case Kind::Not:
        return "NOT " + condition(expr.args[0], scope);
    case Kind::And:
    case Kind::Or:
        return logical(expr, scope);
    default:
        refuse(Refusal::NotACondition, "Se especificó un valor donde se esperaba una condición.");
    }
}

QString Binder::membership(const Expr& expr, Scope& scope) {
    std::vector<Operand> operands = values(expr.args, scope);
    if (expr.query) {
        BoundQuery candidates = oneColumn(*expr.query, scope);
        operands.push_back(candidates.columns.front().value);
        requireComparable(operands);
        unify(operands);
        candidates.columns.front().value = operands.back();
        return keySql(operands.front()) + " IN (" + candidates.nestedSql() + ")";
    }
    unifyForComparison(operands);
    QStringList list;
    for (const Operand& operand : std::span(operands).subspan(1))
        list << operand.sql;
    return keySql(operands.front()) + " IN (" + list.join(", ") + ")";
}

QString Binder::logical(const Expr& expr, Scope& scope) {
    const QString op = expr.kind == Kind::And ? " AND " : " OR ";
    QStringList terms;
    for (const Expr& term : expr.args)
        terms << condition(term, scope);
    QStringList chains;
    for (qsizetype first = 0; first < terms.size(); first += kChainLength)
        chains << "(" + terms.mid(first, kChainLength).join(op) + ")";
    return chains.size() == 1 ? chains.front() : "(" + chains.join(op) + ")";
}

} // namespace tsql
