#pragma once

#include "platform/data/Driver.h"
#include "platform/data/embedded/StoredCatalogue.h"
#include "platform/tsql/Translator.h"

namespace embedded {

/// One connection to a database file: runs batches as SQL Server does, statement by statement.
class Session {
public:
    /// Throws `tsql::SqlError`.
    Session(const QString& databaseName, const QString& path);

    BatchResult execute(const QString& batch, int timeoutSeconds);

    const QString& databaseName() const { return m_state.database; }
    bool inTransaction() const { return m_state.transactionCount > 0; }
    Database& database() { return m_database; }
    /// Up to date with what any connection has changed.
    StoredCatalogue& catalogue();
    tsql::TranslatedQuery translate(const tsql::Query& query);

private:
    class Batch;

    tsql::Context context() { return {catalogue(), m_state}; }

    Database m_database;
    StoredCatalogue m_catalogue;
    tsql::SessionState m_state;
};

/// The entry that the error list shows for a refusal.
DbError errorEntry(const tsql::SqlError& error);

} // namespace embedded
