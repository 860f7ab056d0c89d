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

private:
    struct Entry {
        QString name;
        bool isView = false;
        std::optional<tsql::Relation> relation;
    };

    tsql::Relation read(const Entry& entry);

    Database& m_database;
    Prepared m_versionQuery;
    std::optional<qint64> m_version;
    /// By case-folded name.
    std::map<QString, Entry> m_entries;
};

} // namespace embedded
