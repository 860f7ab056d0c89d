#pragma once

#include "platform/data/embedded/Sqlite.h"
#include "platform/tsql/Catalogue.h"

#include <map>

namespace embedded {

/// The tables and views of a database file, each read when first asked for.
class StoredCatalogue : public tsql::Catalogue {
public:
    explicit StoredCatalogue(Database& database);

    /// Before each statement: forgets what it knows if any connection has changed the schema.
    void refresh();
    /// After a rollback, since the schema's version number may then come round again.
    void forget() { m_version.reset(); }

    const tsql::Relation* find(const QString& name) override;
    QStringList names() const;

    /// The server compiles a batch before it runs it, so its statements that read or write rows do not see a column
    /// that the batch adds to a table that was already there. These columns are hidden from them until the batch ends.
    void hideAddedColumns(const QString& table, const QStringList& columns);
    /// For the next statement: whether it is one that reads or writes rows.
    void setHidingAddedColumns(bool hiding) { m_hiding = hiding; }
    void showAddedColumns();

private:
    struct Entry {
        QString name;
        bool isView = false;
        std::optional<tsql::Relation> relation;
        /// The relation without the hidden columns.
        std::optional<tsql::Relation> compiled;
    };

    tsql::Relation read(const Entry& entry);
    const tsql::Type& typeOf(const QString& declaration);

    Database& m_database;
    Prepared m_versionQuery;
    /// The columns of the table bound to it.
    Prepared m_columnsQuery;
    std::optional<qint64> m_version;
    /// By case-folded name.
    std::map<QString, Entry> m_entries;
    /// By case-folded name of the table.
    std::map<QString, QStringList> m_hidden;
    bool m_hiding = false;
    /// A database declares its hundreds of columns in a few dozen types: each declaration is parsed once.
    std::map<QString, tsql::Type> m_types;
};

} // namespace embedded
