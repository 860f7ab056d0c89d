#include "platform/data/ConnectionPassword.h"

#include "platform/os/ArchivoIni.h"
#include "platform/os/Cipher.h"

namespace {

constexpr const char* kPasswordKey = "PasswordConexion";

/// Neither a port nor the Oracle mark makes it another server.
QString sectionOf(const QString& server, const QString& database) {
    return server.section(u':', 0, 0).remove(u'#').trimmed() + u'|' + database.trimmed();
}

} // namespace

QString connectionPassword(const QString& server, const QString& database) {
    const QString stored = ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, sectionOf(server, database), kPasswordKey);
    return stored.isEmpty() ? database : Utilidades::Descifrar(stored).value_or(database);
}

void storeConnectionPassword(const QString& server, const QString& database, const QString& password) {
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, sectionOf(server, database), kPasswordKey,
                            Utilidades::Cifrar(password));
}
