#pragma once

// The driver for database servers, through ODBC.
//
// The ODBC drivers' names are settings of the suite's INI store, in section "ODBC": "Driver" (SQL Server; "FreeTDS"),
// "DriverOracle" ("Oracle") and "DriverMDB" ("MDBTools").

#include "platform/data/Driver.h"

class ConnectionString;

namespace odbc {

/// What the driver manager is given for one of the suite's connection strings. Keys that we don't know pass through.
QString driverConnectionString(const ConnectionString& source);

/// Throws `DatabaseError`.
std::unique_ptr<Driver> open(const ConnectionString& source);

} // namespace odbc
