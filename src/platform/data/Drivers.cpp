#include "platform/data/ConnectionString.h"
#include "platform/data/Driver.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/data/odbc/OdbcDriver.h"

std::unique_ptr<Driver> openDriver(const Login& login) {
    const ConnectionString given(login.connectionString);
    if (given.target() == ConnectionString::Target::Embedded)
        return embedded::open(given.database());
    return odbc::open(ConnectionString(given.withLogin(login.user.isEmpty() ? given.user() : login.user,
                                                       login.password.isEmpty() ? given.password() : login.password)));
}
