#pragma once

#include <QList>
#include <QString>

/// A connection string taken apart: "key=value" pairs separated by ";", as in
///
///     PROVIDER=SQLOLEDB;Server=planta;Database =faena;UId=faena;Pwd="a;b";
///     Provider=OraOLEDB.Oracle.1;Data Source=faena;User Id=ana;Password=x;
///
/// Keys ignore case and surrounding blanks; of a repeated key the last one counts.
class ConnectionString {
public:
    enum class Target {
        Embedded,  ///< the server is called "embedded"
        SqlServer, ///< any other server, unless the provider says otherwise
        Oracle,
        Jet,  ///< a local .MDB file, which database() names
        Odbc, ///< no provider, and a "Driver" or "DSN" of its own
    };

    struct Pair {
        QString key;
        QString value;
    };

    explicit ConnectionString(const QString& text);

    /// `value` as it must stand after the "=": unchanged, unless it could be read as more than
    /// a value. Whoever builds a connection string passes every value through this.
    static QString quote(const QString& value);

    /// Empty when the key is absent.
    QString value(const QString& key) const;

    Target target() const;

    // These know the keys' several spellings.
    QString server() const;
    QString database() const;
    QString user() const;
    QString password() const;

    /// The pairs that say something else than provider, server, database and login.
    QList<Pair> extras() const;

    /// The text of this string with another login, or another database on the same server.
    QString withLogin(const QString& user, const QString& password) const;
    QString withDatabase(const QString& database) const;

private:
    QString lastOf(const QStringList& keys) const;
    QString textWithout(const QStringList& keys) const;
    bool sourceIsDatabase() const;

    QList<Pair> m_pairs;
};
