#include "platform/data/embedded/StoredCatalogue.h"

#include "platform/tsql/Operand.h"
#include "platform/tsql/Parser.h"

namespace embedded {

StoredCatalogue::StoredCatalogue(Database& database)
    : m_database(database), m_versionQuery(database, "PRAGMA schema_version"),
      // Only an identity is declared as SQLite's primary key.
      m_columnsQuery(database,
                     "SELECT name, type, NOT `notnull`, pk, ifnull(dflt_value, 'NULL') FROM pragma_table_info(?)") {}

void StoredCatalogue::refresh() {
    qint64 version = 0;
    while (m_versionQuery.step())
        version = m_versionQuery.integer(0);
    if (version == m_version)
        return;

    forget();
    m_entries.clear();
    Prepared list(m_database, "SELECT name, type = 'view' FROM sqlite_schema "
                              "WHERE type IN ('table', 'view') AND name NOT GLOB 'sqlite_*'");
    while (list.step())
        m_entries[list.text(0).toCaseFolded()] = {list.text(0), list.integer(1) != 0, {}, {}};
    m_version = version;
}

const tsql::Relation* StoredCatalogue::find(const QString& name) {
    const auto found = m_entries.find(name.toCaseFolded());
    if (found == m_entries.end())
        return nullptr;
    Entry& entry = found->second;
    if (!entry.relation)
        entry.relation = read(entry);
    const auto hidden = m_hidden.find(found->first);
    if (!m_hiding || hidden == m_hidden.end())
        return &*entry.relation;
    if (!entry.compiled) {
        entry.compiled = entry.relation;
        std::erase_if(entry.compiled->columns, [&](const tsql::TableColumn& column) {
            return hidden->second.contains(column.name, Qt::CaseInsensitive);
        });
    }
    return &*entry.compiled;
}

void StoredCatalogue::hideAddedColumns(const QString& table, const QStringList& columns) {
    const QString folded = table.toCaseFolded();
    m_hidden[folded] << columns;
    if (const auto found = m_entries.find(folded); found != m_entries.end())
        found->second.compiled.reset();
}

void StoredCatalogue::showAddedColumns() {
    m_hidden.clear();
    m_hiding = false;
    for (auto& [folded, entry] : m_entries)
        entry.compiled.reset();
}

QStringList StoredCatalogue::names() const {
    QStringList names;
    for (const auto& [folded, entry] : m_entries)
        names << entry.name;
    return names;
}

tsql::Relation StoredCatalogue::read(const Entry& entry) {
    tsql::Relation relation{entry.name, {}, {}};
    if (entry.isView) {
        Prepared definition(m_database, "SELECT * FROM " + tsql::quotedName(entry.name));
        relation.view = tsql::parseQuery(definition.step() ? definition.text(0) : QString());
        return relation;
    }

    m_columnsQuery.bind(0, entry.name);
    QStringList declared;
    while (m_columnsQuery.step()) {
        relation.columns.push_back({m_columnsQuery.text(0),
                                    {},
                                    m_columnsQuery.integer(2) != 0,
                                    m_columnsQuery.integer(3) != 0,
                                    m_columnsQuery.text(4)});
        declared << m_columnsQuery.text(1);
    }
    // Only once the statement has reached its end, and is ready for the next table, can a type refuse.
    for (qsizetype column = 0; column < declared.size(); ++column)
        relation.columns[static_cast<size_t>(column)].type = typeOf(declared[column]);
    return relation;
}

const tsql::Type& StoredCatalogue::typeOf(const QString& declaration) {
    auto found = m_types.find(declaration);
    if (found == m_types.end())
        found = m_types.emplace(declaration, tsql::parseType(declaration)).first;
    return found->second;
}

} // namespace embedded
