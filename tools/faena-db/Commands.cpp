#include "faena-db/Commands.h"

#include "app/Connections.h"
#include "db/LaunchString.h"
#include "faena-db/Setup.h"
#include "faena-db/sample/SamplePlant.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionPassword.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/os/Terminal.h"
#include "platform/text/Regional.h"

#include <QLocale>

#include <istream>
#include <iterator>
#include <ostream>

namespace dbtool {
namespace {

enum Status { Done = 0, Failed = 1, NotUnderstood = 2 };

constexpr const char* kUsage =
    "usage: faena-db init DB USER             create a database with its first administrator\n"
    "       faena-db user DB USER [--admin]   add a user, or set a user's password\n"
    "       faena-db sample DB [--halves N]   fill a new database with an invented plant\n"
    "       faena-db sql DB                   run a batch of T-SQL\n"
    "       faena-db password DB SERVER       store the password of a server database's own login\n"
    "       faena-db password LAUNCH          likewise, once the login has opened with it\n"
    "       faena-db key export FILE          write this folder's cipher key, to give other stations\n"
    "       faena-db key import FILE [--replace]\n"
    "                                         take that key; --replace lets it take the place of another\n"
    "The password or the batch is read from standard input. Databases lie in $FAENA_HOME. For user and sql,\n"
    "DB may also be a launch string, \"@Server=srv;@DbName=planta;\", to reach a server's database as the\n"
    "program does.\n";

QString readPassword(const Streams& streams) {
    std::optional<os::HiddenTyping> hidden;
    if (streams.interactive) {
        hidden.emplace();
        streams.err << "Password: " << std::flush;
    }
    std::string line;
    std::getline(streams.in, line);
    if (line.ends_with('\r'))
        line.pop_back();
    return QString::fromStdString(line);
}

/// A form for other programs to read, so not the regional one.
QString machineText(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return "NULL";
    case Value::Kind::Float:
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case Value::Kind::Decimal:
        return value.toCurrency().toString();
    case Value::Kind::Date:
        return value.toDate().toString(Qt::ISODate) + ' ' + value.toTime().toString(Qt::ISODate);
    case Value::Kind::Bytes:
        return "0x" + QString::fromLatin1(value.toBytes().toHex().toUpper());
    default:
        return value.toText();
    }
}

void print(const ResultSet& result, std::ostream& out) {
    for (int row = 0; row < result.rowCount(); ++row) {
        for (int column = 0; column < result.columnCount(); ++column)
            out << (column > 0 ? "\t" : "") << machineText(result.at(row, column)).toStdString();
        out << '\n';
    }
}

bool isLaunchString(const QString& target) {
    return target.trimmed().startsWith(u'@');
}

/// An embedded database by its name, or any database by a launch string.
Login loginFor(const QString& target) {
    return isLaunchString(target) ? Login{programConnectionString(LaunchString::parse(target))} : embeddedLogin(target);
}

/// Stored only once the login has opened with it, so that no station is left with a password that cannot open.
void storeServerPassword(const QString& launchText, const QString& password) {
    const LaunchString launch = LaunchString::parse(launchText);
    if (launch.server.startsWith(u'#'))
        throw Error(errors::kInvalidArgument, "on Oracle the launch string's own user and password open the database");
    Connection connection;
    connection.Open({programConnectionString(launch, password)});
    storeConnectionPassword(NombreServidor(launch.server), launch.database, password);
}

void exportKey(const QString& file) {
    os::replaceTextFile(file, Utilidades::exportedKey() + "\r\n", os::FileAccess::OwnerOnly);
}

void importKey(const QString& file, bool replace) {
    Utilidades::importKey(os::readTextFile(file).trimmed(), replace);
}

Status runBatch(const QString& target, const Streams& streams) {
    const std::string batch(std::istreambuf_iterator<char>(streams.in), {});
    try {
        Connection connection;
        connection.Open(loginFor(target));
        for (const ResultSet& result : connection.run(QString::fromStdString(batch)).results)
            print(result, streams.out);
        return Done;
    } catch (const DatabaseError& failure) {
        for (const DbError& entry : failure.entries()) {
            if (entry.NativeError != native::kStatementEnded)
                streams.out << "error " << entry.NativeError << ": " << entry.Description.toStdString() << '\n';
        }
        return Failed;
    }
}

/// Nothing when the options are not understood.
std::optional<int> halvesAskedFor(const QStringList& options) {
    if (options.isEmpty())
        return sample::kDefaultHalves;
    const qint64 halves =
        options.size() == 2 && options[0] == "--halves" ? regional::parseInteger(options[1]).value_or(0) : 0;
    if (halves < 1 || halves > sample::kMostHalves)
        return std::nullopt;
    return static_cast<int>(halves);
}

Status dispatch(const QStringList& arguments, const Streams& streams) {
    if (arguments.size() < 2)
        return NotUnderstood;
    const QString& command = arguments[0];
    const QString& database = arguments[1];
    const QStringList rest = arguments.mid(2);
    const bool namesUser = !rest.isEmpty() && !rest[0].startsWith("--");
    const bool asAdmin = rest.size() == 2 && rest[1] == "--admin";

    if (command == "init" && namesUser && rest.size() == 1) {
        createDatabase(database, {rest[0], readPassword(streams)});
        return Done;
    }
    if (command == "user" && namesUser && (rest.size() == 1 || asAdmin)) {
        saveUser(loginFor(database), {rest[0], readPassword(streams)},
                 asAdmin ? Rights::Administrator : Rights::Unchanged);
        return Done;
    }
    if (const auto halves = halvesAskedFor(rest); command == "sample" && halves) {
        sample::fillPlant(database, *halves, QDate::currentDate());
        return Done;
    }
    if (command == "password" && rest.size() == 1 && !isLaunchString(database)) {
        storeConnectionPassword(rest[0], database, readPassword(streams));
        return Done;
    }
    if (command == "password" && rest.isEmpty() && isLaunchString(database)) {
        storeServerPassword(database, readPassword(streams));
        return Done;
    }
    const bool replace = rest.size() == 2 && rest[1] == "--replace";
    if (command == "key" && database == "export" && rest.size() == 1) {
        exportKey(rest[0]);
        return Done;
    }
    if (command == "key" && database == "import" && (rest.size() == 1 || replace)) {
        importKey(rest[0], replace);
        return Done;
    }
    if (command == "sql" && rest.isEmpty())
        return runBatch(database, streams);
    return NotUnderstood;
}

} // namespace

int run(const QStringList& arguments, const Streams& streams) {
    try {
        const Status status = dispatch(arguments, streams);
        if (status == NotUnderstood)
            streams.err << kUsage;
        if (!streams.out.flush())
            throw Error(errors::kFileAccess, "the output could not be written");
        return status;
    } catch (const Error& failure) {
        streams.err << "faena-db: " << failure.description().toStdString() << '\n';
        return Failed;
    }
}

} // namespace dbtool
