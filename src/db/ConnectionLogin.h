#pragma once

// How a database is reached: its password and its connection string.

#include <QString>

/// The password of a database's own login, kept enciphered in the suite's INI store; the database's name when the
/// store has none.
QString connectionPassword(const QString& server, const QString& database);
void storeConnectionPassword(const QString& server, const QString& database, const QString& password);

/// "key=value;", with the value quoted if it could add an attribute.
QString connectionAttribute(const QString& key, const QString& value);
QString sqlServerConnectionString(const QString& server, const QString& database, const QString& user,
                                  const QString& password);
QString oracleConnectionString(const QString& database, const QString& user, const QString& password);
