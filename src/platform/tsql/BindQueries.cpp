#include "platform/tsql/Binder.h"

#include <algorithm>

namespace tsql {
namespace {

/// Views that use each other several times grow exponentially as they are expanded.
constexpr int kMaxSteps = 500'000;
constexpr int kMaxSources = 1000;
constexpr std::size_t kMaxColumns = 1024;

/// The name that a select item gives its column; empty for an expression without alias.
QString itemName(const SelectItem& item) {
    return item.alias.isEmpty() && item.expr.kind == Expr::Kind::Column ? item.expr.text : item.alias;
}

/// The names of the columns that a query or an expression uses anywhere in it, and whether it selects a "*".
struct NamesUsed {
    QSet<QString> names;
    bool star = false;
};

void collect(const Query& query, NamesUsed& used);

void collect(const Expr& expr, NamesUsed& used) {
    if (expr.kind == Expr::Kind::Column)
        used.names.insert(expr.text.toCaseFolded());
    for (const Expr& arg : expr.args)
        collect(arg, used);
    if (expr.query)
        collect(*expr.query, used);
    if (expr.window) {
        for (const Expr& key : expr.window->partitionBy)
            collect(key, used);
        for (const OrderItem& key : expr.window->orderBy)
            collect(key.expr, used);
    }
}

void collect(const Query& query, NamesUsed& used) {
    for (const Select& select : query.selects) {
        for (const SelectItem& item : select.items) {
            used.star = used.star || item.expr.kind == Expr::Kind::Star;
            collect(item.expr, used);
        }
        for (const TableSource& table : select.from) {
            if (table.derived)
                collect(*table.derived, used);
            if (table.on)
                collect(*table.on, used);
        }
        for (const std::optional<Expr>* clause : {&select.where, &select.having}) {
            if (*clause)
                collect(**clause, used);
        }
        for (const Expr& key : select.groupBy)
            collect(key, used);
    }
    for (const OrderItem& key : query.orderBy) {
        // A name that the select list gives a column sorts by that column, whose expression is collected already.
        const bool alias = key.expr.kind == Expr::Kind::Column && key.expr.qualifier.isEmpty() &&
                           std::ranges::any_of(query.selects.front().items, [&](const SelectItem& item) {
                               return sameName(item.alias, key.expr.text);
                           });
        if (!alias)
            collect(key.expr, used);
    }
}

QString columnAlias(std::size_t index) {
    return "c" + QString::number(index);
}

const char* joinSql(Join join) {
    switch (join) {
    case Join::Cross:
        return ", ";
    case Join::Inner:
        return " JOIN ";
    case Join::Left:
        return " LEFT JOIN ";
    case Join::Right:
        return " RIGHT JOIN ";
    case Join::Full:
        break;
    }
    return " FULL JOIN ";
}

QString unorderedSql(const BoundQuery& query) {
    QStringList items;
    for (std::size_t i = 0; i < query.columns.size(); ++i)
        items << collatedSql(query.columns[i].value) + " AS " + columnAlias(i);
    return (query.distinct ? "SELECT DISTINCT " : "SELECT ") + items.join(", ") + query.body;
}

QString limitSql(const Top& top, const BoundQuery& query) {
    const QString count = QString::number(top.count);
    if (!top.percent)
        return " LIMIT " + count;
    if (top.count == 100)
        return {};
    return QString(" LIMIT (SELECT (count(*) * %1 + 99) / 100 FROM (%2))").arg(count, unorderedSql(query));
}

/// The column that an ORDER BY item means by its position or its name, which hides the tables'.
const Operand* outputColumn(const Expr& expr, const BoundQuery& query) {
    if (expr.kind == Expr::Kind::Number) {
        const qulonglong position = expr.text.toULongLong();
        if (position < 1 || position > query.columns.size())
            refuse(Refusal::OrderPosition, "La posición %1 de ORDER BY no está en la lista de selección.", expr.text);
        return &query.columns[position - 1].value;
    }
    const Operand* found = nullptr;
    for (const NamedOperand& column : query.columns) {
        if (expr.kind != Expr::Kind::Column || !expr.qualifier.isEmpty() || !sameName(column.name, expr.text))
            continue;
        if (found)
            refuse(Refusal::AmbiguousColumn, "El nombre de columna '%1' es ambiguo.", expr.text);
        found = &column.value;
    }
    return found;
}

bool selects(const BoundQuery& query, const Operand& value) {
    return std::ranges::any_of(query.columns,
                               [&](const NamedOperand& column) { return column.value.sql == value.sql; });
}

bool sortsBy(const std::vector<SortKey>& keys, const Operand& value) {
    return std::ranges::any_of(keys, [&](const SortKey& key) { return key.value.sql == value.sql; });
}

void requireDistinctNames(const std::vector<NamedOperand>& columns, const QString& owner) {
    for (auto column = columns.begin(); column != columns.end(); ++column) {
        if (column->name.isEmpty())
            refuse(Refusal::UnnamedColumn, "Una columna de '%1' no tiene nombre.", owner);
        if (std::any_of(columns.begin(), column, [&](const auto& other) { return sameName(other.name, column->name); }))
            refuse(Refusal::DerivedColumnRepeated, "La columna '%1' figura varias veces en '%2'.", column->name, owner);
    }
}

void requireDistinctValues(const std::vector<NamedOperand>& columns) {
    for (const NamedOperand& column : columns) {
        if (column.value.type.large)
            refuse(Refusal::LargeNotDistinct,
                   "El tipo de datos %1 no se puede seleccionar como DISTINCT porque no es comparable.",
                   column.value.type.name());
    }
}

void unifyColumns(std::vector<BoundQuery>& parts) {
    for (const BoundQuery& part : parts) {
        if (part.columns.size() != parts.front().columns.size())
            refuse(Refusal::UnionColumns, "Las consultas combinadas deben tener el mismo número de columnas.");
    }
    for (std::size_t column = 0; column < parts.front().columns.size(); ++column) {
        std::vector<Operand> values;
        values.reserve(parts.size());
        for (const BoundQuery& part : parts)
            values.push_back(part.columns[column].value);
        unify(values);
        for (std::size_t part = 0; part < parts.size(); ++part)
            parts[part].columns[column].value = values[part];
    }
}

/// After a UNION, a qualified column names the item of the first select list that is written the same way.
std::vector<OrderItem> byFirstSelectList(std::vector<OrderItem> items, const Select& first) {
    for (OrderItem& item : items) {
        if (item.expr.kind != Expr::Kind::Column || item.expr.qualifier.isEmpty())
            continue;
        const auto selected = std::ranges::find_if(first.items, [&](const SelectItem& candidate) {
            return candidate.expr.kind == Expr::Kind::Column &&
                   sameName(candidate.expr.qualifier, item.expr.qualifier) &&
                   sameName(candidate.expr.text, item.expr.text);
        });
        if (selected != first.items.end())
            item.expr = {Expr::Kind::Number, QString::number(selected - first.items.begin() + 1)};
    }
    return items;
}

/// The columns of a query in parentheses, as the statement around it sees them.
std::vector<NamedOperand> columnsOf(const std::vector<NamedOperand>& inner, const QString& prefix) {
    std::vector<NamedOperand> columns;
    columns.reserve(inner.size());
    for (const auto& [name, value] : inner) {
        columns.push_back({name,
                           {.sql = prefix + columnAlias(columns.size()),
                            .type = value.type,
                            .accents = value.accents,
                            .collated = true,
                            .origin = value.origin}});
    }
    return columns;
}

} // namespace

Operand Scope::resolve(const QString& qualifier, const QString& name) {
    for (Scope* scope = this; scope; scope = scope->outer) {
        const Operand* found = nullptr;
        bool qualifierSeen = false;
        for (const Source& source : scope->sources) {
            if (!qualifier.isEmpty() && !sameName(source.name, qualifier))
                continue;
            qualifierSeen = !qualifier.isEmpty();
            for (const NamedOperand& column : source.columns) {
                if (sameName(column.name, name) && std::exchange(found, &column.value))
                    refuse(Refusal::AmbiguousColumn, "El nombre de columna '%1' es ambiguo.", name);
            }
        }
        if (found) {
            if (!scope->groupKeys.contains(found->sql))
                scope->ungrouped << name;
            return *found;
        }
        if (qualifierSeen || (qualifier.isEmpty() && !scope->outer))
            refuse(Refusal::UnknownColumn, "El nombre de columna '%1' no es válido.", name);
    }
    refuse(Refusal::UnboundName, "El identificador '%1.%2' no se pudo enlazar.", qualifier, name);
}

std::vector<const NamedOperand*> Scope::expand(const QString& qualifier) const {
    std::vector<const NamedOperand*> columns;
    for (const Source& source : sources) {
        for (const NamedOperand& column : source.columns) {
            if (qualifier.isEmpty() || sameName(source.name, qualifier))
                columns.push_back(&column);
        }
    }
    if (columns.empty())
        refuse(Refusal::UnboundName, "Ninguna tabla de la consulta corresponde a '%1*'.", qualifier);
    return columns;
}

QString BoundQuery::orderedSql() const {
    return unorderedSql(*this) + orderClause(order) + limit;
}

QString BoundQuery::nestedSql() const {
    return limit.isEmpty() ? unorderedSql(*this) : orderedSql();
}

BoundQuery selectAll(const Source& source) {
    BoundQuery query;
    query.columns = source.columns;
    query.body = " FROM " + source.sql;
    query.order = source.order;
    return query;
}

QString orderClause(const std::vector<SortKey>& keys) {
    QStringList items;
    for (const SortKey& key : keys) {
        // SQLite would take a constant for a column's position.
        if (!key.value.constant)
            items << keySql(key.value) + (key.descending ? " DESC" : "");
    }
    return items.isEmpty() ? QString() : " ORDER BY " + items.join(", ");
}

NestingGuard Binder::nest() {
    if (++m_steps > kMaxSteps || m_aliases > kMaxSources)
        refuse(Refusal::TooDeep, "La instrucción SQL es demasiado compleja.");
    return NestingGuard(m_depth);
}

BoundQuery Binder::query(const Query& query, Scope* outer) {
    const NestingGuard guard = nest();
    BoundQuery bound =
        query.selects.size() == 1 ? select(query.selects.front(), query.orderBy, outer) : combination(query, outer);
    if (query.offset)
        bound.limit = QString(" LIMIT %1 OFFSET %2").arg(query.fetch.value_or(-1)).arg(*query.offset);
    return bound;
}

BoundQuery Binder::nestedQuery(const Query& query, Scope* outer) {
    if (!query.orderBy.empty() && !query.offset && !query.selects.front().top)
        refuse(Refusal::OrderInSubquery,
               "ORDER BY no es válido en vistas, tablas derivadas ni subconsultas, salvo con TOP u OFFSET.");
    return this->query(query, outer);
}

BoundQuery Binder::select(const Select& select, const std::vector<OrderItem>& orderBy, Scope* outer) {
    Scope scope{outer};
    BoundQuery query;
    query.distinct = select.distinct;
    query.body = from(select.from, scope);
    if (select.where)
        query.body += " WHERE " + condition(*select.where, scope);
    query.body += groupBy(select.groupBy, scope);

    scope.ungrouped.clear();
    scope.clause = Scope::Clause::Having;
    if (select.having)
        query.body += " HAVING " + condition(*select.having, scope);
    scope.clause = Scope::Clause::Output;
    query.columns = selectList(select.items, scope);
    if (select.distinct)
        requireDistinctValues(query.columns);
    query.order = sortKeys(orderBy, query, scope);

    const bool grouped = scope.aggregated || !select.groupBy.empty() || select.having;
    if (grouped && !scope.ungrouped.isEmpty())
        refuse(Refusal::Ungrouped, "La columna '%1' no está en una función de agregado ni en GROUP BY.",
               scope.ungrouped.front());
    // Without GROUP BY, SQLite allows HAVING only if the select list has an aggregate.
    if (select.having && select.groupBy.empty()) {
        Operand& first = query.columns.front().value;
        first = {"CASE WHEN count(*) >= 0 THEN " + first.sql + " END", first.type};
    }
    // Rows that no ORDER BY tells apart come as they were inserted, whichever index finds them.
    if (!grouped && !select.distinct && !(scope.windowed && orderBy.empty()))
        query.order.insert(query.order.end(), scope.order.begin(), scope.order.end());

    if (select.top)
        query.limit = limitSql(*select.top, query);
    query.atMostOneRow = select.from.empty() || (grouped && select.groupBy.empty()) ||
                         (select.top && !select.top->percent && select.top->count <= 1);
    return query;
}

BoundQuery Binder::combination(const Query& query, Scope* outer) {
    std::vector<BoundQuery> parts;
    parts.reserve(query.selects.size());
    for (const Select& part : query.selects)
        parts.push_back(selectAll(derived(select(part, {}, outer))));
    unifyColumns(parts);
    // UNION without ALL, EXCEPT and INTERSECT compare whole rows.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (query.selects[i].setOperator != "UNION ALL")
            requireDistinctValues(parts.front().columns);
    }

    QString sql;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QString& op = query.selects[i].setOperator;
        // SQLite would not let INTERSECT bind tighter than the others.
        if (op == "INTERSECT" && i > 1 && query.selects[i - 1].setOperator != op)
            refuse(Refusal::Unsupported, "INTERSECT no puede seguir a otro operador de conjuntos.");
        sql += QString(" %1 SELECT * FROM (%2)")
                   .arg(op, query.orderBy.empty() ? parts[i].orderedSql() : parts[i].nestedSql());
    }

    const QString alias = newAlias();
    Scope scope;
    scope.sources.push_back({{}, "(" + sql + ") AS " + alias, columnsOf(parts.front().columns, alias + "."), {}});
    BoundQuery combined = selectAll(scope.sources.front());
    combined.order = sortKeys(byFirstSelectList(query.orderBy, query.selects.front()), combined, scope);
    for (const SortKey& key : combined.order) {
        if (!selects(combined, key.value))
            refuse(Refusal::OrderNotSelected, "Con UNION, ORDER BY solo admite columnas de la lista de selección.");
    }
    return combined;
}

QString Binder::from(const std::vector<TableSource>& tables, Scope& scope) {
    QString sql;
    for (const TableSource& table : tables) {
        Source added = source(table, scope.outer);
        if (std::ranges::any_of(scope.sources, [&](const Source& other) { return sameName(other.name, added.name); }))
            refuse(Refusal::AliasRepeated, "El nombre '%1' figura varias veces en FROM.", added.name);
        sql += (scope.sources.empty() ? " FROM " : joinSql(table.join)) + added.sql;

        // A LEFT JOIN looks rows up for each row before it, so it already keeps their order.
        if (table.join != Join::Left)
            scope.order.insert(table.join == Join::Right ? scope.order.begin() : scope.order.end(), added.order.begin(),
                               added.order.end());
        scope.sources.push_back(std::move(added));
        if (table.on)
            sql += " ON " + condition(*table.on, scope);
    }
    return sql;
}

Source Binder::source(const TableSource& table, Scope* outer) {
    const NestingGuard guard = nest();
    if (table.derived)
        return namedQuery(*table.derived, table.alias, outer);
    const Relation& relation = m_catalogue.get(table.name);
    std::optional<Query> kept;
    Source source =
        relation.view ? namedQuery(readableColumns(*relation.view, kept), relation.name) : this->table(relation);
    if (!table.alias.isEmpty())
        source.name = table.alias;
    return source;
}

void Binder::bindOnlyNamedColumns(const Query& statement) {
    NamesUsed used;
    collect(statement, used);
    if (!used.star)
        m_named = std::move(used.names);
}

const Query& Binder::readableColumns(const Query& view, std::optional<Query>& kept) {
    if (!m_named)
        return view;
    // Leaving out a column would change which rows DISTINCT or a UNION keeps.
    if (view.selects.size() == 1 && !view.selects.front().distinct) {
        // The view's own ORDER BY may sort by the name of one of its columns.
        NamesUsed sorted;
        for (const OrderItem& key : view.orderBy)
            collect(key.expr, sorted);
        const auto unread = [&](const SelectItem& item) {
            const QString name = itemName(item).toCaseFolded();
            return item.expr.kind != Expr::Kind::Star && !name.isEmpty() && !m_named->contains(name) &&
                   !sorted.names.contains(name);
        };
        const std::vector<SelectItem>& items = view.selects.front().items;
        if (std::ranges::any_of(items, unread)) {
            kept = view;
            std::vector<SelectItem>& keptItems = kept->selects.front().items;
            std::erase_if(keptItems, unread);
            // A statement that reads none of its columns still needs its rows.
            if (keptItems.empty())
                keptItems.push_back(items.front());
        }
    }
    const Query& bound = kept ? *kept : view;
    // What is bound names the columns of the views that it reads in turn.
    NamesUsed used;
    collect(bound, used);
    if (used.star)
        m_named.reset();
    else
        m_named->unite(used.names);
    return bound;
}

Source Binder::table(const Relation& table, QString alias) {
    if (alias.isEmpty())
        alias = newAlias();
    Source source{
        table.name, quotedName(table.name) + " AS " + alias, {}, {{{alias + "._rowid_", {TypeKind::BigInt}}}}};
    source.columns.reserve(table.columns.size());
    for (const TableColumn& column : table.columns)
        source.columns.push_back({column.name, columnOperand(alias, column)});
    return source;
}

Source Binder::derived(BoundQuery query) {
    // Its sort keys travel as extra columns, so that the outermost query can sort by them.
    const std::size_t visible = query.columns.size();
    for (const SortKey& key : query.order)
        query.columns.push_back({{}, key.value});

    const QString alias = newAlias();
    Source source{{}, "(" + query.nestedSql() + ") AS " + alias, columnsOf(query.columns, alias + "."), {}};
    for (std::size_t i = 0; i < query.order.size(); ++i)
        source.order.push_back({source.columns[visible + i].value, query.order[i].descending});
    source.columns.resize(visible);
    return source;
}

Source Binder::namedQuery(const Query& query, const QString& name, Scope* outer) {
    Source source = derived(nestedQuery(query, outer));
    source.name = name;
    requireDistinctNames(source.columns, name);
    return source;
}

QString Binder::groupBy(const std::vector<Expr>& keys, Scope& scope) {
    QStringList items;
    QStringList groupKeys;
    for (const Expr& expr : keys) {
        scope.ungrouped.clear();
        const Operand key = value(expr, scope);
        requireSortable(key);
        if (scope.ungrouped.isEmpty() || key.constant || expr.kind == Expr::Kind::Subquery)
            refuse(Refusal::BadGroupKey, "Cada expresión de GROUP BY debe contener una columna y ninguna subconsulta.");
        groupKeys << key.sql;
        items << keySql(key);
    }
    scope.groupKeys = groupKeys;
    return items.isEmpty() ? QString() : " GROUP BY " + items.join(", ");
}

std::vector<NamedOperand> Binder::selectList(const std::vector<SelectItem>& items, Scope& scope) {
    std::vector<NamedOperand> columns;
    for (const auto& [expr, alias] : items) {
        if (columns.size() > kMaxColumns)
            refuse(Refusal::TooDeep, "La lista de selección tiene demasiadas columnas.");
        if (expr.kind != Expr::Kind::Star) {
            const bool ownName = alias.isEmpty() && expr.kind == Expr::Kind::Column;
            columns.push_back({ownName ? expr.text : alias, value(expr, scope)});
            continue;
        }
        for (const NamedOperand* column : scope.expand(expr.qualifier)) {
            columns.push_back(*column);
            if (!scope.groupKeys.contains(column->value.sql))
                scope.ungrouped << column->name;
        }
    }
    return columns;
}

std::vector<SortKey> Binder::sortKeys(const std::vector<OrderItem>& items, const BoundQuery& query, Scope& scope) {
    std::vector<SortKey> keys;
    for (const auto& [expr, descending] : items) {
        const Operand* output = outputColumn(expr, query);
        const Operand key = output ? *output : value(expr, scope);
        requireSortable(key);
        if (!output && key.constant)
            refuse(Refusal::ConstantOrder, "ORDER BY no admite una expresión constante.");
        if (query.distinct && !selects(query, key))
            refuse(Refusal::OrderNotSelected, "Con DISTINCT, ORDER BY solo admite columnas de la lista de selección.");
        if (key.origin && sortsBy(keys, key))
            refuse(Refusal::OrderRepeated, "La columna '%1' figura varias veces en ORDER BY.", key.origin->name);
        keys.push_back({key, descending});
    }
    return keys;
}

} // namespace tsql
