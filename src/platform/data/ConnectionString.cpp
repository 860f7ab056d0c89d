#include "platform/data/ConnectionString.h"

#include <QStringList>

namespace {

const QStringList kServerKeys{"Server", "Data Source"};
const QStringList kDatabaseKeys{"Database", "Initial Catalog"};
const QStringList kUserKeys{"UId", "User Id"};
const QStringList kPasswordKeys{"Pwd", "Password", "Jet OLEDB:Database Password"};

/// The character that ends a value which begins with `opener`; null for a bare value.
QChar closerOf(QChar opener) {
    if (opener == '"' || opener == '\'')
        return opener;
    return opener == '{' ? QChar('}') : QChar();
}

/// Takes the value at the start of `rest`, and the ";" after it.
QString takeValue(QStringView& rest) {
    rest = rest.trimmed();
    const QChar closer = rest.isEmpty() ? QChar() : closerOf(rest.front());
    QString quoted;
    qsizetype at = 0;
    if (!closer.isNull()) {
        for (at = 1; at < rest.size(); ++at) {
            if (rest[at] == closer && (++at == rest.size() || rest[at] != closer))
                break;
            quoted += rest[at];
        }
    }
    const qsizetype semicolon = rest.indexOf(';', at);
    const QStringView bare = semicolon < 0 ? rest : rest.first(semicolon);
    rest = semicolon < 0 ? QStringView() : rest.sliced(semicolon + 1);
    return closer.isNull() ? bare.trimmed().toString() : quoted;
}

QString pairText(const QString& key, const QString& value) {
    return key + '=' + ConnectionString::quote(value) + ';';
}

} // namespace

ConnectionString::ConnectionString(const QString& text) {
    QStringView rest = text;
    for (qsizetype equals = rest.indexOf('='); equals >= 0; equals = rest.indexOf('=')) {
        const QString key = rest.first(equals).toString().section(';', -1).trimmed();
        rest = rest.sliced(equals + 1);
        m_pairs.append({key, takeValue(rest)});
    }
}

QString ConnectionString::quote(const QString& value) {
    const bool plain = !value.contains(';') && !value.contains('"') && !value.contains('\'') &&
                       !value.startsWith('{') && value == value.trimmed();
    return plain ? value : '"' + QString(value).replace('"', "\"\"") + '"';
}

QString ConnectionString::value(const QString& key) const {
    return lastOf({key});
}

ConnectionString::Target ConnectionString::target() const {
    const QString provider = value("Provider");
    if (provider.contains("Oracle", Qt::CaseInsensitive))
        return Target::Oracle;
    if (provider.contains("Jet", Qt::CaseInsensitive))
        return Target::Jet;
    if (provider.isEmpty() && !lastOf({"Driver", "DSN"}).isEmpty())
        return Target::Odbc;
    return lastOf(kServerKeys).compare("embedded", Qt::CaseInsensitive) == 0 ? Target::Embedded : Target::SqlServer;
}

QString ConnectionString::server() const {
    return sourceIsDatabase() ? QString() : lastOf(kServerKeys);
}

QString ConnectionString::database() const {
    return sourceIsDatabase() ? value("Data Source") : lastOf(kDatabaseKeys);
}

QString ConnectionString::user() const {
    return lastOf(kUserKeys);
}

QString ConnectionString::password() const {
    return lastOf(kPasswordKeys);
}

QList<ConnectionString::Pair> ConnectionString::extras() const {
    const QStringList known = QStringList{"Provider"} + kServerKeys + kDatabaseKeys + kUserKeys + kPasswordKeys;
    QList<Pair> pairs = m_pairs;
    pairs.removeIf([&](const Pair& pair) { return known.contains(pair.key, Qt::CaseInsensitive); });
    return pairs;
}

QString ConnectionString::withLogin(const QString& user, const QString& password) const {
    return textWithout(kUserKeys + kPasswordKeys) + pairText("UId", user) + pairText("Pwd", password);
}

QString ConnectionString::withDatabase(const QString& database) const {
    const QStringList keys = sourceIsDatabase() ? QStringList{"Data Source"} : kDatabaseKeys;
    return textWithout(keys) + pairText(keys.first(), database);
}

QString ConnectionString::lastOf(const QStringList& keys) const {
    for (auto pair = m_pairs.crbegin(); pair != m_pairs.crend(); ++pair) {
        if (keys.contains(pair->key, Qt::CaseInsensitive))
            return pair->value;
    }
    return {};
}

QString ConnectionString::textWithout(const QStringList& keys) const {
    QString text;
    for (const Pair& pair : m_pairs) {
        if (!keys.contains(pair.key, Qt::CaseInsensitive))
            text += pairText(pair.key, pair.value);
    }
    return text;
}

bool ConnectionString::sourceIsDatabase() const {
    return target() == Target::Oracle || target() == Target::Jet;
}
