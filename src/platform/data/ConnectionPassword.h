#pragma once

#include <QString>

/// The password of a database's own login, kept enciphered in the suite's INI store; the database's name when the
/// store has none.
QString connectionPassword(const QString& server, const QString& database);
void storeConnectionPassword(const QString& server, const QString& database, const QString& password);
