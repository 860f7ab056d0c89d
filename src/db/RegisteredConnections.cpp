#include "db/RegisteredConnections.h"

#include "db/ConnectionLogin.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

#include <QFileInfo>

#include <algorithm>

namespace {

enum Item { kName, kDatabase, kLogin, kPassword, kServer, kItemsPerRecord };

QString filePath() {
    return os::programFile("BASES.TXT");
}

QString fileText() {
    return hasConnectionsFile() ? os::readTextFile(filePath()) : QString();
}

bool endsItem(QChar c) {
    return c == u',' || c == u'\r' || c == u'\n';
}

/// Takes the item at the start of `rest`, and the comma or line end after it.
QString takeItem(QStringView& rest) {
    while (rest.startsWith(u' '))
        rest = rest.mid(1);
    const qsizetype closingQuote = rest.startsWith(u'"') ? rest.indexOf(u'"', 1) : -1;
    const qsizetype end = std::find_if(rest.begin() + closingQuote + 1, rest.end(), endsItem) - rest.begin();
    const QStringView item = closingQuote < 0 ? rest.first(end).trimmed() : rest.mid(1, closingQuote - 1);
    rest = rest.mid(end);
    rest = rest.mid(rest.startsWith(u"\r\n") ? 2 : 1);
    return item.toString();
}

QString itemText(const QString& value) {
    const QString item = value.trimmed();
    if (!item.startsWith(u'"') && std::ranges::none_of(item, endsItem))
        return item;
    // The format cannot hold a quote between quotes, and a broken line would shift every later one.
    if (item.contains(u'"'))
        throw Error(errors::kInvalidArgument, "No se puede registrar un nombre con comillas: " + item);
    return u'"' + item + u'"';
}

} // namespace

QString connectionName(const QString& server, const QString& database) {
    return (database.trimmed() + " / " + server.trimmed().section(u':', 0, 0)).toUpper().trimmed();
}

bool hasConnectionsFile() {
    const QFileInfo file(filePath());
    return file.isFile() && file.isReadable();
}

std::vector<RegisteredConnection> registeredConnections() {
    const QString text = fileText();
    std::vector<RegisteredConnection> connections;
    for (QStringView rest = text; !rest.isEmpty();) {
        QStringList items;
        while (items.size() < kItemsPerRecord)
            items << takeItem(rest);
        if (!isBlank(items[kName]))
            connections.push_back({items[kName], items[kDatabase], items[kServer]});
    }
    return connections;
}

std::optional<RegisteredConnection> DatosBase(const QString& Nombre) {
    try {
        for (const RegisteredConnection& connection : registeredConnections()) {
            if (connection.name.trimmed() == Nombre.trimmed())
                return connection;
        }
    } catch (const Error& error) {
        ReportaError(error, "DatosBase");
    }
    return std::nullopt;
}

void RegistrarBaseEnArchivo(const QString& server, const QString& database) {
    const QString password = Utilidades::Cifrar(connectionPassword(server, database.trimmed()));
    QStringList items;
    for (const QString& value : {connectionName(server, database), database, database, password, server})
        items << itemText(value);
    const QString text = fileText();
    const bool lastLineOpen = !isBlank(text.section(u'\n', -1));
    os::appendLine(filePath(), (lastLineOpen ? "\r" : "") + items.join(u','));
}
