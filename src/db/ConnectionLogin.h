#pragma once

// How a database is reached: its password and its connection string.

#include "platform/data/ConnectionPassword.h"

/// "key=value;", with the value quoted if it could add an attribute.
QString connectionAttribute(const QString& key, const QString& value);
QString sqlServerConnectionString(const QString& server, const QString& database, const QString& user,
                                  const QString& password);
QString oracleConnectionString(const QString& database, const QString& user, const QString& password);
