#include "db/ConnectionLogin.h"

#include "db/DB_Dll.h"
#include "platform/data/ConnectionString.h"
#include "platform/os/ArchivoIni.h"
#include "platform/os/Cipher.h"

namespace {

constexpr const char* kPasswordKey = "PasswordConexion";

/// Neither a port nor the Oracle mark makes it another server.
QString sectionOf(const QString& server, const QString& database) {
    return server.section(u':', 0, 0).remove(u'#').trimmed() + u'|' + database.trimmed();
}

} // namespace

QString connectionAttribute(const QString& key, const QString& value) {
    return key + u'=' + ConnectionString::quote(value) + u';';
}

QString connectionPassword(const QString& server, const QString& database) {
    const QString stored = ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, sectionOf(server, database), kPasswordKey);
    return stored.isEmpty() ? database : Utilidades::Descifrar(stored).value_or(database);
}

void storeConnectionPassword(const QString& server, const QString& database, const QString& password) {
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, sectionOf(server, database), kPasswordKey,
                            Utilidades::Cifrar(password));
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
