#pragma once

// Creating an embedded database, and the users of any database. Every failure throws Error and leaves nothing half
// made.

#include "platform/data/Driver.h"

namespace dbtool {

struct User {
    QString name;
    QString password;
};

/// Unchanged: a new user is an ordinary one, and an administrator stays so.
enum class Rights { Unchanged, Administrator };

Login embeddedLogin(const QString& database);

/// Makes the tables, views and code rows of schema/, and the first administrator. Refuses an existing database.
void createDatabase(const QString& database, const User& administrator);

/// Adds the user, or sets the password of one that exists.
void saveUser(const Login& login, const User& user, Rights rights);
/// Likewise in the embedded database of that name.
void saveUser(const QString& database, const User& user, Rights rights);

} // namespace dbtool
