#pragma once

#include <QDateTime>

/// The database server's date and time, to the second: the "today" of every screen and the stamp of the rows that they
/// write. When the server does not answer, the last operating day or the workstation's clock stands in; but inside a
/// transaction the failure throws, since the save must not go on without it.
QDateTime FechaServidor();

/// The workstation's own clock, to the minute, as the access and SQL-error logs keep it.
QDateTime workstationMinute();
