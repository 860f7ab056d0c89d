#include "platform/data/ConnectionString.h"
#include "platform/data/odbc/OdbcDriver.h"
#include "platform/os/ArchivoIni.h"

namespace odbc {
namespace {

QString driverSetting(const char* key, const char* usual) {
    return ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, "ODBC", key, usual);
}

/// ODBC quotes with braces, and some drivers only understand them where they must.
QString quoted(QString value) {
    const bool plain = value == value.trimmed() && !value.contains(';') && !value.contains('{') && !value.contains('}');
    return plain ? value : '{' + value.replace('}', "}}") + '}';
}

/// SQL Server's own names for this machine mean nothing to other drivers.
QString hostOf(const QString& server) {
    const QString host = server.section('\\', 0, 0);
    const bool local = host == "." || host.compare("(local)", Qt::CaseInsensitive) == 0;
    return local ? "localhost" + server.mid(host.size()) : server;
}

QList<ConnectionString::Pair> destinationOf(const ConnectionString& source) {
    switch (source.target()) {
    case ConnectionString::Target::Oracle:
        return {{"Driver", driverSetting("DriverOracle", "Oracle")}, {"DBQ", source.database()}};
    case ConnectionString::Target::Jet:
        return {{"Driver", driverSetting("DriverMDB", "MDBTools")}, {"DBQ", source.database()}};
    case ConnectionString::Target::Odbc:
        return {{"Server", source.server()}, {"Database", source.database()}};
    case ConnectionString::Target::Embedded:
    case ConnectionString::Target::SqlServer:
        break;
    }
    return {{"Driver", driverSetting("Driver", "FreeTDS")},
            {"Server", hostOf(source.server())},
            {"Database", source.database()},
            {"ClientCharset", "UTF-8"}};
}

} // namespace

QString driverConnectionString(const ConnectionString& source) {
    const QList<ConnectionString::Pair> login{{"UID", source.user()}, {"PWD", source.password()}};
    QString text;
    for (const auto& [key, value] : destinationOf(source) + login + source.extras()) {
        if (!value.isEmpty())
            text += key + '=' + quoted(value) + ';';
    }
    return text;
}

} // namespace odbc
