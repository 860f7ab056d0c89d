#include "platform/data/ConnectionString.h"
#include "platform/data/Driver.h"
#include "platform/data/odbc/OdbcDriver.h"

std::unique_ptr<Driver> openDriver(const Login& login) {
    const ConnectionString given(login.connectionString);
    if (given.target() == ConnectionString::Target::Embedded)
        throw DatabaseError({{errors::kProviderFailure, "No hay un controlador para esta conexión.", "IM002", 0}});
    return odbc::open(ConnectionString(given.withLogin(login.user.isEmpty() ? given.user() : login.user,
                                                       login.password.isEmpty() ? given.password() : login.password)));
}
