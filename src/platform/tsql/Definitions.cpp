#include "platform/tsql/Binder.h"
#include "platform/tsql/Parser.h"
#include "platform/tsql/Translator.h"

#include <algorithm>
#include <array>

namespace tsql {
namespace {

// Keys are unique indexes and checks are triggers, since SQLite can add those to a table later.
// They are named "table:name", with these endings when one needs several.
constexpr auto kTwinEnding = ":twin";
constexpr auto kNullsEnding = ":nulls";
constexpr std::array kCheckedEvents = {"INSERT", "UPDATE"};

QString partName(const Relation& table, const QString& name, const QString& ending = {}) {
    return table.name + ":" + name + ending;
}

bool isKey(const Constraint& constraint) {
    return constraint.kind == Constraint::Kind::PrimaryKey || constraint.kind == Constraint::Kind::Unique;
}

bool inPrimaryKey(const QString& column, const TableElements& elements) {
    return std::ranges::any_of(elements.constraints, [&](const Constraint& constraint) {
        return constraint.kind == Constraint::Kind::PrimaryKey &&
               std::ranges::any_of(constraint.columns,
                                   [&](const KeyColumn& key) { return sameName(key.name, column); });
    });
}

QString columnList(const Relation& table, const std::vector<KeyColumn>& columns,
                   Operand (*form)(const Operand&) = nullptr) {
    QStringList items;
    for (const auto& [name, descending] : columns) {
        const Operand column = columnOperand({}, table.column(name));
        items << keySql(form ? form(column) : column) + (descending ? " DESC" : "");
    }
    return "(" + items.join(", ") + ")";
}

/// The form in which the screens look codes and dates up.
Operand trimmedOrDay(const Operand& column) {
    if (column.type.isText())
        return leftTrimmed(column);
    return column.type.kind == TypeKind::DateTime ? startOfDay(column) : column;
}

/// A key admits NULL once, like any other value; SQLite would admit it any number of times.
Operand withComparableNull(const Operand& column) {
    return {"ifnull(" + column.sql + ", x'')", column.type};
}

class DefinitionWriter {
public:
    explicit DefinitionWriter(const Context& context)
        : m_catalogue(context.catalogue), m_binder(context.catalogue, context.session, Binder::Lifetime::Stored) {}

    QStringList statements() const { return m_statements; }

    void operator()(const CreateTable& create) {
        requireFreeName(create.table);
        Relation table{create.table, {}, {}};
        QStringList items;
        for (const ColumnDefinition& column : create.elements.columns)
            items << addColumn(table, column, create.elements);
        for (const Constraint& constraint : create.elements.constraints) {
            if (constraint.kind == Constraint::Kind::ForeignKey)
                items << foreignKey(table, constraint);
        }
        m_statements << "CREATE TABLE " + quotedName(table.name) + " (" + items.join(", ") + ")";

        for (const ColumnDefinition& column : create.elements.columns) {
            if (column.identitySeed.value_or(1) != 1)
                m_statements << QString("INSERT INTO sqlite_sequence VALUES (%1, %2)")
                                    .arg(textOperand(table.name).sql, QString::number(*column.identitySeed - 1));
        }
        addConstraints(table, create.elements, false);
    }

    void operator()(const AddToTable& add) {
        Relation table = existingTable(add.table);
        const QString name = quotedName(table.name);
        const auto& constraints = add.elements.constraints;
        if (std::ranges::count(constraints, Constraint::Kind::ForeignKey, &Constraint::kind) > 0 ||
            std::ranges::any_of(add.elements.columns,
                                [](const auto& column) { return column.identitySeed.has_value(); }))
            refuse(Refusal::Unsupported, "Las identidades y las claves externas se declaran al crear la tabla.");

        for (const ColumnDefinition& column : add.elements.columns) {
            if (!column.nullable && !column.defaultValue)
                refuseIfAny(name, Refusal::ColumnNeedsDefault,
                            "La columna '" + column.name + "' debe admitir NULL o tener un valor predeterminado.");
            m_statements << "ALTER TABLE " + name + " ADD " + addColumn(table, column, add.elements);
            // The rows already there take the default only if they cannot take NULL.
            if (column.nullable && column.defaultValue)
                m_statements << "UPDATE " + name + " SET " + quotedName(column.name) + " = NULL";
        }
        addConstraints(table, add.elements, add.checkExistingRows);
    }

    void operator()(const CreateView& create) {
        requireFreeName(create.view);
        m_binder.namedQuery(create.query, create.view);
        m_statements << "CREATE VIEW " + quotedName(create.view) + " AS SELECT " + textOperand(create.queryText).sql +
                            " AS tsql";
    }

    void operator()(const CreateIndex& create) { addIndex(existingTable(create.table), create); }

    void operator()(const Drop& drop) {
        const Relation* relation = m_catalogue.find(drop.table);
        if (!relation && drop.ifExists)
            return;
        if (!relation || relation->view.has_value() != (drop.object == Drop::Object::View))
            refuse(Refusal::NothingToDrop, "No se puede quitar '%1' porque no existe.", drop.table);

        const QString name = quotedName(relation->name);
        if (drop.object == Drop::Object::Column)
            m_statements << "ALTER TABLE " + name + " DROP COLUMN " + quotedName(relation->column(drop.part).name);
        else if (drop.part.isEmpty())
            m_statements << (relation->view ? "DROP VIEW " : "DROP TABLE ") + name;
        else
            dropPart(*relation, drop);
    }

private:
    void requireFreeName(const QString& name) {
        if (m_catalogue.find(name))
            refuse(Refusal::ObjectExists, "Ya hay un objeto con el nombre '%1' en la base de datos.", name);
    }

    const Relation& existingTable(const QString& name) {
        const Relation& relation = m_catalogue.get(name);
        if (relation.view)
            refuse(Refusal::UnknownTable, "'%1' no es una tabla.", name);
        return relation;
    }

    void refuseIfAny(const QString& rows, Refusal reason, const QString& message) {
        m_statements << "SELECT " + failure(reason, message) + " FROM " + rows + " LIMIT 1";
    }

    /// Adds the column to `table` and gives its declaration.
    QString addColumn(Relation& table, const ColumnDefinition& definition, const TableElements& elements) {
        for (const TableColumn& other : table.columns) {
            if (sameName(other.name, definition.name))
                refuse(Refusal::ColumnExists, "La columna '%1' figura más de una vez en '%2'.", other.name, table.name);
        }
        const bool identity = definition.identitySeed.has_value();
        if (identity && (!definition.type.isInteger() || std::ranges::any_of(table.columns, &TableColumn::identity)))
            refuse(Refusal::BadIdentity, "La tabla '%1' solo admite una identidad, de tipo entero.", table.name);
        const bool nullable = definition.nullable && !identity && !inPrimaryKey(definition.name, elements);
        const TableColumn& column =
            table.columns.emplace_back(TableColumn{definition.name, definition.type, nullable, identity});

        QString sql =
            quotedName(column.name) + " " + (identity ? "INTEGER PRIMARY KEY AUTOINCREMENT" : storedType(column.type));
        if (column.type.isText())
            sql += QString(" COLLATE ") + collationName(Accents::Count);
        if (!nullable)
            sql += " NOT NULL";
        if (definition.defaultValue) {
            Scope noColumns;
            sql += " DEFAULT (" + stored(m_binder.value(*definition.defaultValue, noColumns), column).sql + ")";
        }
        return sql;
    }

    QString foreignKey(const Relation& table, const Constraint& key) {
        const Relation& parent = sameName(key.parentTable, table.name) ? table : existingTable(key.parentTable);
        return "FOREIGN KEY " + columnList(table, key.columns) + " REFERENCES " + quotedName(parent.name) +
               columnList(parent, key.parentColumns);
    }

    void addConstraints(const Relation& table, const TableElements& elements, bool checkExistingRows) {
        if (std::ranges::count(elements.constraints, Constraint::Kind::PrimaryKey, &Constraint::kind) > 1)
            refuse(Refusal::SecondPrimaryKey, "La tabla '%1' solo admite una clave principal.", table.name);
        for (const Constraint& constraint : elements.constraints) {
            if (constraint.kind == Constraint::Kind::Check)
                addCheck(table, constraint, checkExistingRows);
            // An identity is the rowid, and so a key already.
            if (!isKey(constraint) ||
                (constraint.columns.size() == 1 && table.column(constraint.columns[0].name).identity))
                continue;
            const QString name =
                constraint.name.isEmpty() ? columnList(table, constraint.columns).remove(u'`') : constraint.name;
            addIndex(table, {name, table.name, true, constraint.columns});
        }
    }

    void addIndex(const Relation& table, const CreateIndex& index) {
        const auto add = [&](bool unique, const QString& ending, const QString& columns) {
            m_statements << QString("CREATE %1INDEX %2 ON %3 %4")
                                .arg(unique ? "UNIQUE " : "", quotedName(partName(table, index.index, ending)),
                                     quotedName(table.name), columns);
        };
        add(index.unique, {}, columnList(table, index.columns));

        const Type first = table.column(index.columns.front().name).type;
        if (first.isText() || first.kind == TypeKind::DateTime)
            add(false, kTwinEnding, columnList(table, index.columns, trimmedOrDay));
        if (index.unique &&
            std::ranges::any_of(index.columns, [&](const KeyColumn& key) { return table.column(key.name).nullable; }))
            add(true, kNullsEnding, columnList(table, index.columns, withComparableNull));
    }

    void addCheck(const Relation& table, const Constraint& check, bool checkExistingRows) {
        Scope row;
        row.sources.push_back(m_binder.table(table, "NEW"));
        const QString violated = "NOT " + m_binder.condition(check.check, row);
        const QString name = check.name.isEmpty() ? "CK_" + QString::number(qHash(violated, 0), 16) : check.name;
        const QString message =
            QString("La instrucción está en conflicto con la restricción CHECK '%1' de la tabla '%2'.")
                .arg(name, table.name);

        if (checkExistingRows)
            refuseIfAny(row.sources.front().sql + " WHERE " + violated, Refusal::Constraint, message);
        for (const char* event : kCheckedEvents) {
            m_statements << QString("CREATE TRIGGER %1 AFTER %2 ON %3 WHEN %4 BEGIN SELECT %5; END")
                                .arg(quotedName(partName(table, name, QString(":") + event)), event,
                                     quotedName(table.name), violated, failure(Refusal::Constraint, message));
        }
    }

    void dropPart(const Relation& table, const Drop& drop) {
        const auto literal = [&](const QString& ending) { return textOperand(partName(table, drop.part, ending)).sql; };
        if (!drop.ifExists) {
            refuseIfAny(
                QString(
                    "(SELECT 1) WHERE NOT EXISTS (SELECT 1 FROM sqlite_schema WHERE name COLLATE NOCASE IN (%1, %2))")
                    .arg(literal({}), literal(QString(":") + kCheckedEvents[0])),
                drop.object == Drop::Object::Index ? Refusal::NothingToDrop : Refusal::UnknownConstraint,
                "No se puede quitar '" + drop.part + "' porque no existe.");
        }
        for (const char* ending : {"", kTwinEnding, kNullsEnding})
            m_statements << "DROP INDEX IF EXISTS " + quotedName(partName(table, drop.part, ending));
        for (const char* event : kCheckedEvents)
            m_statements << "DROP TRIGGER IF EXISTS " + quotedName(partName(table, drop.part, QString(":") + event));
    }

    Catalogue& m_catalogue;
    Binder m_binder;
    QStringList m_statements;
};

} // namespace

QStringList translate(const Definition& definition, const Context& context) {
    DefinitionWriter writer(context);
    std::visit(writer, definition);
    return writer.statements();
}

} // namespace tsql
