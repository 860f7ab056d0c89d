#include "platform/tsql/Translator.h"

#include "platform/tsql/Binder.h"

#include <algorithm>

namespace tsql {
namespace {

/// A table, or a view that shows some rows and columns of one table, as the object of a write.
class Target {
public:
    Target(const QString& name, Binder& binder, Catalogue& catalogue) : m_binder(binder), m_catalogue(catalogue) {
        open(name);
    }

    const Relation& table() const { return *m_table; }
    Scope& scope() { return m_scope; }
    /// The table with its alias.
    const QString& sql() const { return m_scope.sources.front().sql; }

    /// The table's columns behind these names, none of which may come twice.
    std::vector<const TableColumn*> columns(const QStringList& names) {
        std::vector<const TableColumn*> columns;
        for (const QString& name : names) {
            const TableColumn* column = m_scope.resolve({}, name).origin;
            if (!column)
                refuse(Refusal::NotUpdatable, "No se puede escribir en la columna calculada '%1'.", name);
            if (std::ranges::find(columns, column) != columns.end())
                refuse(Refusal::ColumnRepeated, "La columna '%1' figura más de una vez en la instrucción.", name);
            columns.push_back(column);
        }
        return columns;
    }

    /// The columns that an INSERT without a column list fills.
    QStringList implicitColumns() const {
        QStringList names;
        for (const auto& [name, value] : m_scope.sources.front().columns) {
            if (!value.origin || !value.origin->identity)
                names << name;
        }
        return names;
    }

    QString where(const RowChoice& rows) {
        QStringList conditions = m_viewConditions;
        if (rows.where)
            conditions << m_binder.condition(*rows.where, m_scope);
        QString where = conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
        if (!rows.top)
            return where;
        if (rows.top->percent)
            refuse(Refusal::Unsupported, "UPDATE y DELETE no admiten TOP con PERCENT.");
        return QString(" WHERE %1 IN (SELECT %1 FROM %2%3 ORDER BY 1 LIMIT %4)")
            .arg(m_scope.sources.front().order.front().value.sql, sql(), where, QString::number(rows.top->count));
    }

    QString valueFor(const TableColumn& column, const Expr& value, Scope& scope) {
        return value.kind == Expr::Kind::Default ? "(" + column.defaultSql + ")"
                                                 : stored(m_binder.value(value, scope), column).sql;
    }

private:
    void open(const QString& name) {
        const NestingGuard guard = m_binder.nest();
        const Relation& relation = m_catalogue.get(name);
        if (!relation.view) {
            m_table = &relation;
            m_scope.sources.push_back(m_binder.table(relation));
            return;
        }

        const Select& select = relation.view->selects.front();
        if (relation.view->selects.size() > 1 || relation.view->offset || select.from.size() != 1 ||
            select.from.front().derived || select.distinct || select.top || !select.groupBy.empty())
            refuse(Refusal::NotUpdatable, "La vista '%1' no es actualizable.", name);
        open(select.from.front().name);
        Source& source = m_scope.sources.front();
        if (!select.from.front().alias.isEmpty())
            source.name = select.from.front().alias;
        if (select.where)
            m_viewConditions << m_binder.condition(*select.where, m_scope);
        source.columns = m_binder.selectList(select.items, m_scope);
        source.name = relation.name;
    }

    Binder& m_binder;
    Catalogue& m_catalogue;
    const Relation* m_table = nullptr;
    Scope m_scope;
    QStringList m_viewConditions;
};

void requireValues(std::size_t values, std::size_t columns) {
    if (values != columns)
        refuse(Refusal::ValueCount, "El número de valores no coincide con el de columnas de la instrucción INSERT.");
}

void checkIdentityInsert(const Relation& table, const std::vector<const TableColumn*>& columns,
                         const SessionState& session) {
    const bool given = std::ranges::any_of(columns, &TableColumn::identity);
    if (given != sameName(table.name, session.identityInsertTable))
        refuse(Refusal::IdentityInsert,
               "La columna de identidad de '%1' recibe un valor si, y solo si, IDENTITY_INSERT es ON.", table.name);
}

QString insertedRows(const Insert& insert, const std::vector<const TableColumn*>& columns, Target& target) {
    QStringList rows;
    for (const std::vector<Expr>& row : insert.rows) {
        requireValues(row.size(), columns.size());
        Scope noColumns;
        QStringList values;
        for (std::size_t i = 0; i < row.size(); ++i)
            values << target.valueFor(*columns[i], row[i], noColumns);
        rows << "(" + values.join(", ") + ")";
    }
    return "VALUES " + rows.join(", ");
}

QString selectedRows(const Query& query, const std::vector<const TableColumn*>& columns, Binder& binder) {
    BoundQuery rows = selectAll(binder.derived(binder.query(query)));
    requireValues(rows.columns.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        rows.columns[i].value = stored(rows.columns[i].value, *columns[i]);
    return rows.orderedSql();
}

} // namespace

TranslatedQuery translate(const Query& query, const Context& context) {
    Binder binder(context.catalogue, context.session);
    binder.bindOnlyNamedColumns(query);
    const BoundQuery bound = binder.query(query);
    TranslatedQuery translated{bound.orderedSql(), {}};
    for (const auto& [name, value] : bound.columns)
        translated.columns.push_back({name, value.type, value.origin && value.origin->identity});
    return translated;
}

QString translateCondition(const Expr& condition, const Context& context) {
    Scope noColumns;
    return "SELECT 1 WHERE " + Binder(context.catalogue, context.session).condition(condition, noColumns);
}

TranslatedWrite translate(const Insert& insert, const Context& context) {
    Binder binder(context.catalogue, context.session);
    Target target(insert.table, binder, context.catalogue);
    const QString head = "INSERT INTO " + quotedName(target.table().name);
    const bool givesIdentity = std::ranges::any_of(target.table().columns, &TableColumn::identity);
    if (insert.rows.empty() && !insert.query)
        return {head + " DEFAULT VALUES", givesIdentity};

    const auto columns = target.columns(insert.columns.isEmpty() ? target.implicitColumns() : insert.columns);
    checkIdentityInsert(target.table(), columns, context.session);
    QStringList names;
    for (const TableColumn* column : columns)
        names << quotedName(column->name);
    const QString rows =
        insert.query ? selectedRows(*insert.query, columns, binder) : insertedRows(insert, columns, target);
    return {head + " (" + names.join(", ") + ") " + rows, givesIdentity};
}

TranslatedWrite translate(const Update& update, const Context& context) {
    Binder binder(context.catalogue, context.session);
    Target target(update.rows.table, binder, context.catalogue);
    QStringList names;
    for (const Assignment& assignment : update.assignments)
        names << assignment.column;
    const auto columns = target.columns(names);

    QStringList assignments;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TableColumn& column = *columns[i];
        if (column.identity)
            refuse(Refusal::IdentityUpdate, "No se puede actualizar la columna de identidad '%1'.", column.name);
        assignments << quotedName(column.name) + " = " +
                           target.valueFor(column, update.assignments[i].value, target.scope());
    }
    // With a FROM, SQLite computes every new value before it writes one, so a subquery sees the table as it was.
    const QString from = binder.sourceCount() > 1 ? " FROM (SELECT 1)" : "";
    return {"UPDATE " + target.sql() + " SET " + assignments.join(", ") + from + target.where(update.rows)};
}

TranslatedWrite translate(const Delete& remove, const Context& context) {
    Binder binder(context.catalogue, context.session);
    Target target(remove.rows.table, binder, context.catalogue);
    return {"DELETE FROM " + target.sql() + target.where(remove.rows)};
}

} // namespace tsql
