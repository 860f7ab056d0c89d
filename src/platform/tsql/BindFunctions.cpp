#include "platform/tsql/Binder.h"
#include "platform/tsql/Conversion.h"
#include "platform/tsql/Dates.h"
#include "platform/tsql/Runtime.h"

#include <algorithm>
#include <array>

namespace tsql {
namespace {

using Operands = std::vector<Operand>;
using Clause = Scope::Clause;

constexpr int kComputedTextSize = 4000;
constexpr std::size_t kAnyNumber = 100;

void requireArguments(const Expr& call, std::size_t fewest, std::size_t most) {
    if (call.args.size() < fewest || call.args.size() > most)
        refuse(Refusal::ArgumentCount, "El número de argumentos de la función %1 no es válido.", call.text);
}

Operand firstNotNull(const Operands& candidates) {
    Operands operands = candidates;
    const Type type = unify(operands);
    QStringList list;
    for (const Operand& operand : operands)
        list << operand.sql;
    return {.sql = "coalesce(" + list.join(", ") + ")", .type = type, .accents = operands.front().accents};
}

/// Unlike COALESCE, it gives the first argument's type, even if that cuts the second.
Operand orIfNull(const Operands& operands) {
    const Type& type = operands[0].type;
    return firstNotNull({operands[0], type.kind == TypeKind::Null ? operands[1] : coerced(operands[1], type)});
}

Operand nullIfEqual(const Operands& pair) {
    const Operand& first = pair[0];
    Operands operands = pair;
    unifyForComparison(operands);
    return {QString("CASE WHEN %1 = %2 THEN NULL ELSE %3 END").arg(keySql(operands[0]), keySql(operands[1]), first.sql),
            first.type};
}

Operand concatenation(const Operands& operands) {
    Operand result = textOperand({});
    for (const Operand& operand : operands)
        result = arithmetic(result, u'+', firstNotNull({asText(operand), textOperand({})}));
    return result;
}

/// What a mathematical function sees: numbers as they are, anything else as a float.
Operand asNumber(const Operand& value) {
    return value.type.isNumber() && value.type.kind != TypeKind::Bit ? value : coerced(value, {TypeKind::Float});
}

Operand absolute(const Operands& operands) {
    const Operand number = asNumber(operands[0]);
    return {"abs(" + number.sql + ")", number.type};
}

Operand roundedToPlaces(const Operands& operands) {
    const Operand number = asNumber(operands[0]);
    const Operand places = arithmetic(coerced(operands[1], {TypeKind::Int}), u'-',
                                      integerOperand(number.type.isDecimal() ? kDecimalPlaces : 0));
    // The result keeps the number's type, which a carry can overflow: ROUND(748.58, -3) does not fit decimal(5,2).
    return runtimeCall("round", {number, places, integerOperand(number.type.code())}, number.type);
}

Operand floorOf(const Operands& operands) {
    const Operand number = asNumber(operands[0]);
    return runtimeCall("floor", {number, integerOperand(number.type.isDecimal() ? kDecimalUnit : 1)},
                       number.type.kind == TypeKind::Decimal ? Type::decimal(0) : number.type);
}

/// The functions that are written in SQLite's own terms, or whose type depends on their arguments.
struct InlineFunction {
    const char* name;
    std::size_t fewest;
    std::size_t most;
    Operand (*translate)(const Operands&);
};

constexpr std::array kInlineFunctions = std::to_array<InlineFunction>({
    {"LTRIM", 1, 1, [](const Operands& a) { return leftTrimmed(asText(a[0])); }},
    {"RTRIM", 1, 1, [](const Operands& a) { return rightTrimmed(asText(a[0])); }},
    {"TRIM", 1, 1, [](const Operands& a) { return rightTrimmed(leftTrimmed(asText(a[0]))); }},
    {"LEN", 1, 1,
     [](const Operands& a) {
         return Operand{"length(" + rightTrimmed(asText(a[0])).sql + ")", {TypeKind::Int}};
     }},
    {"ISNULL", 2, 2, orIfNull},
    {"COALESCE", 2, kAnyNumber, firstNotNull},
    {"NULLIF", 2, 2, nullIfEqual},
    {"CONCAT", 2, kAnyNumber, concatenation},
    {"ABS", 1, 1, absolute},
    {"ROUND", 2, 2, roundedToPlaces},
    {"FLOOR", 1, 1, floorOf},
    {"CEILING", 1, 1, [](const Operands& a) { return negated(floorOf({negated(asNumber(a[0]))})); }},
});

bool isAggregate(const QString& name) {
    return name == "COUNT" || name == "SUM" || name == "MIN" || name == "MAX" || name == "AVG";
}

bool isRanking(const QString& name) {
    return name == "ROW_NUMBER" || name == "RANK" || name == "DENSE_RANK";
}

/// `over` is the window, if any; `argument` is absent in COUNT(*).
Operand aggregateOf(const Expr& call, const std::optional<Operand>& argument, const QString& over) {
    const QString inside = argument ? collatedSql(*argument) : "*";
    const QString sql = call.text.toLower() + (call.distinct ? "(DISTINCT " : "(") + inside + ")" + over;
    if (call.text == "COUNT" || !argument)
        return {sql, {TypeKind::Int}};
    if (call.text == "MIN" || call.text == "MAX") {
        if (!argument->type.isText() && !argument->type.isDate())
            requireNumber(*argument, call.text);
        return {.sql = sql, .type = argument->type, .accents = argument->accents};
    }

    requireNumber(*argument, call.text);
    const Type type = commonType(argument->type, {TypeKind::Int});
    if (call.text == "SUM")
        return {sql, type};
    if (type.isInteger())
        return {"CAST(" + sql + " AS INTEGER)", type};
    return {.sql = sql, .type = type.kind == TypeKind::Decimal ? Type::decimal() : type, .unrounded = type.isDecimal()};
}

bool countsRows(const Expr& call) {
    return call.text == "COUNT" && call.args[0].kind == Expr::Kind::Star;
}

Operand parameter(char kind, const Operand& argument) {
    if (kind == 't')
        return asText(argument);
    if (kind == 'd')
        return argument.type.isDate() ? argument : coerced(argument, {TypeKind::DateTime});
    return coerced(argument, {TypeKind::Int});
}

/// What the server refuses of an argument before it runs the function, even when the text is NULL.
void requireArgumentType(const Expr& call, std::size_t index, const Operand& argument) {
    if (call.text == "SUBSTRING" && index == 0 && !argument.type.isText() && argument.type.kind != TypeKind::Binary)
        refuse(Refusal::BadArgument,
               "El tipo de datos %1 del argumento no es válido para el argumento 1 de la función substring.",
               argument.type.name());
    const bool cuts = call.text == "LEFT" || call.text == "RIGHT";
    if (cuts && index == 1 && argument.constant && !isNull(*argument.constant) && argument.type.isInteger() &&
        toInteger(*argument.constant) < 0)
        refuse(Refusal::BadLengthFor, "Se pasó un parámetro de longitud no válido a la función %1.",
               call.text.toLower());
}

/// A text made of texts is national when one of them is.
Type textType(int size, const Operands& arguments) {
    Type type = Type::text(size);
    type.national = std::ranges::any_of(arguments, [](const Operand& a) { return a.type.national; });
    return type;
}

Type resultType(const RuntimeFunction& function, const Operands& arguments) {
    switch (function.result) {
    case RuntimeFunction::Result::Text:
        return textType(std::ranges::any_of(arguments, [](const Operand& a) { return a.type.size == kUnbounded; })
                            ? kUnbounded
                            : kComputedTextSize,
                        arguments);
    case RuntimeFunction::Result::LikeSubject:
        return textType(arguments.front().type.size, {arguments.front()});
    case RuntimeFunction::Result::Date:
        return arguments.back().type;
    case RuntimeFunction::Result::Integer:
        break;
    }
    return {TypeKind::Int};
}

} // namespace

Operand Binder::call(const Expr& call, Scope& scope) {
    if (call.window || isRanking(call.text))
        return windowed(call, scope);
    if (isAggregate(call.text))
        return aggregate(call, scope);
    if (call.distinct)
        refuse(Refusal::Syntax, "Sintaxis incorrecta cerca de 'DISTINCT'.");
    if (const std::optional<Operand> answer = sessionFunction(call.text)) {
        requireArguments(call, 0, 0);
        return *answer;
    }
    for (const InlineFunction& function : kInlineFunctions) {
        if (call.text == QLatin1String(function.name)) {
            requireArguments(call, function.fewest, function.most);
            return function.translate(values(call.args, scope));
        }
    }
    const Operand result = runtimeFunction(call, scope);
    return call.text == "ISNUMERIC" ? firstNotNull({result, integerOperand(0)}) : result;
}

Operand Binder::aggregate(const Expr& call, Scope& scope) {
    requireArguments(call, 1, 1);
    if (scope.clause == Clause::AggregateArgument)
        refuse(Refusal::NestedAggregate, "Una función de agregado no puede contener otra.");
    if (scope.clause == Clause::RowWise)
        refuse(Refusal::MisplacedAggregate, "La función de agregado %1 no puede aparecer aquí.", call.text);
    scope.aggregated = true;
    if (countsRows(call))
        return aggregateOf(call, std::nullopt, {});

    const qsizetype ungroupedBefore = scope.ungrouped.size();
    const Clause clause = std::exchange(scope.clause, Clause::AggregateArgument);
    const Operand argument = value(call.args[0], scope);
    scope.clause = clause;
    scope.ungrouped.resize(ungroupedBefore);
    return aggregateOf(call, argument, {});
}

Operand Binder::windowed(const Expr& call, Scope& scope) {
    const bool ranks = isRanking(call.text);
    if (!call.window || call.distinct || scope.clause != Clause::Output ||
        (ranks ? call.window->orderBy.empty() : !isAggregate(call.text)))
        refuse(Refusal::MisplacedWindow, "La función %1 no puede usarse aquí, o no con esa cláusula OVER.", call.text);
    requireArguments(call, ranks ? 0 : 1, ranks ? 0 : 1);
    scope.windowed = true;

    QStringList partition;
    for (const Operand& key : values(call.window->partitionBy, scope))
        partition << keySql(key);
    std::vector<SortKey> order;
    for (const auto& [expr, descending] : call.window->orderBy)
        order.push_back({value(expr, scope), descending});
    if (call.text == "ROW_NUMBER")
        order.insert(order.end(), scope.order.begin(), scope.order.end());

    const QString over = " OVER (" + (partition.isEmpty() ? QString() : "PARTITION BY " + partition.join(", ")) +
                         orderClause(order) + ")";
    if (ranks)
        return {call.text.toLower() + "()" + over, {TypeKind::BigInt}};
    return aggregateOf(call, countsRows(call) ? std::nullopt : std::optional(value(call.args[0], scope)), over);
}

std::optional<Operand> Binder::sessionFunction(const QString& name) const {
    if (name == "GETDATE" || name == "SYSDATETIME") {
        const Type type{TypeKind::DateTime};
        return m_lifetime == Lifetime::Stored ? runtimeCall("now", {}, type) : constantOperand(currentDate(), type);
    }
    if (name == "SCOPE_IDENTITY")
        return lastIdentity();
    if (name == "DB_NAME")
        return textOperand(m_session.database);
    return std::nullopt;
}

Operand Binder::lastIdentity() const {
    const auto& identity = m_session.lastIdentity;
    return coerced(identity ? integerOperand(*identity) : constantOperand({}, {}), Type::decimal(0));
}

Operand Binder::runtimeFunction(const Expr& call, Scope& scope) {
    const auto functions = runtimeFunctions();
    const auto function = std::ranges::find_if(functions, [&](const RuntimeFunction& candidate) {
        return candidate.parameters && sameName(call.text, candidate.name);
    });
    if (function == functions.end())
        refuse(Refusal::UnknownFunction, "'%1' no es un nombre de función integrada reconocido.", call.text);

    std::string_view parameters = function->parameters;
    const bool takesCollation = parameters.starts_with('c');
    parameters.remove_prefix(takesCollation ? 1 : 0);
    requireArguments(call, parameters.size() - (QChar::isUpper(uchar(parameters.back())) ? 1 : 0), parameters.size());

    Operands arguments;
    Accents accents = Accents::Count;
    for (const Expr& argument : call.args) {
        const char kind = parameters[arguments.size()];
        if (kind == 'p') {
            arguments.push_back(integerOperand(
                static_cast<int>(datePartNamed(argument.kind == Expr::Kind::Column ? argument.text : QString()))));
            continue;
        }
        const Operand given = value(argument, scope);
        requireArgumentType(call, arguments.size(), given);
        arguments.push_back(parameter(kind, given));
        accents = std::max(accents, arguments.back().accents);
    }
    const Type type = resultType(*function, arguments);
    if (takesCollation)
        arguments.insert(arguments.begin(), integerOperand(static_cast<int>(accents)));
    Operand result = runtimeCall(function->name, arguments, type);
    // The server's nvarchar holds 4,000 characters where its varchar holds 8,000 bytes.
    if (call.text == "REPLICATE" && type.national && type.size != kUnbounded)
        result.sql = QString("substr(%1, 1, %2)").arg(result.sql).arg(kComputedTextSize);
    result.accents = type.isText() ? accents : Accents::Count;
    return result;
}

} // namespace tsql
