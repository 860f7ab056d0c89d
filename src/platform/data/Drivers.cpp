#include "platform/data/ConnectionString.h"
#include "platform/data/Driver.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/data/odbc/OdbcDriver.h"
#include "platform/os/Files.h"

std::unique_ptr<Driver> openDriver(const Login& login) {
    const ConnectionString given(login.connectionString);
    if (given.target() == ConnectionString::Target::Embedded)
        return embedded::open(given.database());
    // A driver that opens a local file would close it again, and with it the embedded database's locks, were the file
    // one of that database's by another name.
    if (given.target() == ConnectionString::Target::Jet)
        os::refuseReservedFile(given.database());
    os::refuseReservedFile(given.value("DBQ"));
    return odbc::open(ConnectionString(given.withLogin(login.user.isEmpty() ? given.user() : login.user,
                                                       login.password.isEmpty() ? given.password() : login.password)));
}
