#pragma once

#include "platform/tsql/Scanner.h"

class Connection;

/// Runs a T-SQL batch on Oracle, which takes one statement at a time, and gives the number of rows written.
/// The batch is cut at the keywords that begin a write; a statement that begins with another is not run by itself.
/// The first failure throws.
qint64 EjecutaScriptOracle(Connection& connection, const QString& script);

/// TRAN, TRANS or TRANSACTION.
bool isTransactionKeyword(const tsql::Token& token);

/// Oracle knows no WITH (UPDLOCK, HOLDLOCK): each table that `statement` reads with it is locked instead, until the
/// transaction ends, so that another station's statement that holds it waits all the same while plain reads go on.
void lockTablesHeldForUpdate(Connection& connection, const QString& statement);
