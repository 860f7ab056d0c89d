#include "faena-db/Setup.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Sql.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/text/Codes.h"

namespace dbtool {
namespace {

/// Each may use what those before it have made.
constexpr const char* kScripts[] = {"system", "parties", "articles", "lots", "sales", "stock", "packing", "accounting"};
/// The program family whose users the login accepts.
constexpr const char* kProgramFamily = "hb417qt";
constexpr const char* kFirstBusinessUnit = "   1";

/// A line that says GO ends a batch, as in the server's own tools.
void runScript(Connection& connection, const QString& name) {
    const QString script = QString::fromUtf8(os::readFile(":/schema/" + name + ".sql")).remove('\r');
    for (const QString& batch : script.split("\nGO\n", Qt::SkipEmptyParts))
        connection.Execute(batch);
}

void storeUser(Connection& connection, const User& user, Rights rights) {
    if (isBlank(user.name))
        throw Error(errors::kInvalidArgument, "the user's name is empty");
    if (isBlank(user.password))
        throw Error(errors::kInvalidArgument, "no password was given on standard input");

    const QString name = user.name.trimmed();
    const QString password = Utilidades::Cifrar(user.password);
    const sql::Raw theUser = {sql::format("NOMBRE = ? AND SISTEMA = ?", name, kProgramFamily)};
    if (connection.Execute(sql::format("UPDATE TA_USUARIOS SET Password = ? WHERE ?", password, theUser)) == 0)
        connection.Execute(sql::format("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, UNegocio) VALUES (?)",
                                       sql::list({name, kProgramFamily, password, kFirstBusinessUnit})));
    if (rights == Rights::Administrator)
        connection.Execute(sql::format("UPDATE TA_USUARIOS SET Administrador = 1 WHERE ?", theUser));
}

/// A folder whose store was deleted would get a key of its own at the first Cifrar, and the passwords already stored
/// under the plant's key could no longer be read by this station; bringing the plant's key back is what mends it.
void requireTheKeyOfStoredPasswords(Connection& connection) {
    if (Utilidades::keyIsReadable())
        return;
    for (Recordset stored = connection.query("SELECT Password FROM TA_USUARIOS WHERE Password IS NOT NULL");
         !stored.Eof(); stored.MoveNext()) {
        if (Utilidades::looksEnciphered(stored[0].toText()))
            throw Error(errors::kInternal, Utilidades::missingKeyMessage());
    }
}

void install(Connection& connection, const User& administrator) {
    // A new plant is the one place where a folder's store without a key may be given one.
    Utilidades::ensureKey();
    Transaction transaction(connection);
    for (const char* script : kScripts)
        runScript(connection, script);
    storeUser(connection, administrator, Rights::Administrator);
    transaction.commit();
}

} // namespace

Login embeddedLogin(const QString& database) {
    return {"Server=embedded;Database=" + ConnectionString::quote(database) + ';'};
}

void createDatabase(const QString& database, const User& administrator) {
    embedded::createDatabase(database, [&](Connection& connection) { install(connection, administrator); });
}

void saveUser(const Login& login, const User& user, Rights rights) {
    Connection connection;
    connection.Open(login);
    Transaction transaction(connection);
    requireTheKeyOfStoredPasswords(connection);
    storeUser(connection, user, rights);
    transaction.commit();
}

void saveUser(const QString& database, const User& user, Rights rights) {
    saveUser(embeddedLogin(database), user, rights);
}

} // namespace dbtool
