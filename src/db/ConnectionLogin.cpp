#include "db/ConnectionLogin.h"

#include "db/DB_Dll.h"
#include "platform/data/ConnectionString.h"

QString connectionAttribute(const QString& key, const QString& value) {
    return key + u'=' + ConnectionString::quote(value) + u';';
}

QString sqlServerConnectionString(const QString& server, const QString& database, const QString& user,
                                  const QString& password) {
    return connectionAttribute("PROVIDER", DB_Dll::pSQLOLEDB) + connectionAttribute("Server", server) +
           connectionAttribute("Database ", database) + connectionAttribute("UId", user) +
           connectionAttribute("Pwd", password);
}

QString oracleConnectionString(const QString& database, const QString& user, const QString& password) {
    return connectionAttribute("Provider", DB_Dll::kOracleProvider) + connectionAttribute("Data Source", database) +
           connectionAttribute("User Id", user) + connectionAttribute("Password", password);
}
