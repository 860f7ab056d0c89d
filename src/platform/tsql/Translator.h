#pragma once

// From a parsed statement to SQLite's text. What SQL Server would refuse throws SqlError.
// The text relies on the functions of Runtime.h and the collations of Collation.h, and holds the
// session's values as constants: it is good for one run, straight away.

#include "platform/tsql/Catalogue.h"

namespace tsql {

struct Context {
    Catalogue& catalogue;
    const SessionState& session;
};

struct ResultColumn {
    QString name;
    Type type;
    bool identity = false;
};

struct TranslatedQuery {
    QString sql;
    std::vector<ResultColumn> columns;
};

struct TranslatedWrite {
    QString sql;
    /// It inserts into a table with an identity, which is SQLite's rowid.
    bool givesIdentity = false;
};

TranslatedQuery translate(const Query& query, const Context& context);
/// A query that has a row only if the condition holds.
QString translateCondition(const Expr& condition, const Context& context);

TranslatedWrite translate(const Insert& insert, const Context& context);
TranslatedWrite translate(const Update& update, const Context& context);
TranslatedWrite translate(const Delete& remove, const Context& context);

/// The statements to run, all or none. A table keeps its T-SQL types as SQLite's declared types;
/// a view is stored as a SQLite view whose only value is the T-SQL text of its query.
QStringList translate(const Definition& definition, const Context& context);

} // namespace tsql
