#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "support/Printers.h"
#include "support/TemporaryHome.h"

/// Gives each test a program folder ($FAENA_HOME, and $TEMP for the logs) with an embedded database of its own: what
/// `faena-db init` makes, plus an ordinary user. It is ready from the constructor on.
///
/// The statements run on the fixture's own connection, so they see only what the code under test has committed.
/// One that fails throws, which fails the test. Further arguments fill the "?" marks, as in `sql::format`.
class DatabaseTest : public testing::Test {
public:
    static constexpr const char* kServer = "embedded";
    static constexpr const char* kDatabase = "prueba";
    static constexpr const char* kAdmin = "admin";
    static constexpr const char* kAdminPassword = "clave-admin";
    static constexpr const char* kUser = "operador";
    static constexpr const char* kUserPassword = "clave-operador";

    /// The program folder.
    QString home() const { return m_home.path(); }
    /// What opens a further connection.
    static Login login(const QString& database = kDatabase);
    Connection& connection() { return m_connection; }

    /// Gives the number of rows written.
    template <typename... Arguments>
    qint64 exec(const QString& batch, const Arguments&... arguments) {
        return m_connection.Execute(sql::format(batch, arguments...));
    }
    template <typename... Arguments>
    Recordset query(const QString& statement, const Arguments&... arguments) {
        return m_connection.query(sql::format(statement, arguments...));
    }
    /// The first cell; Null when there is no row.
    template <typename... Arguments>
    Value scalar(const QString& statement, const Arguments&... arguments) {
        const Recordset result = query(statement, arguments...);
        return result.Eof() ? Value() : result[0];
    }
    /// Each row as the operator reads its cells, trimmed, with "|" between them: "41|NO|112,5|05/03/2025|NULL".
    template <typename... Arguments>
    QStringList lines(const QString& statement, const Arguments&... arguments) {
        return linesOf(query(statement, arguments...));
    }
    static QStringList linesOf(Recordset result);
    /// How many rows `source` has: rows("X_KQ_TROPA"), rows("X_KQ_TROPA WHERE Anio = ?", 2025).
    template <typename... Arguments>
    int rows(const QString& source, const Arguments&... arguments) {
        return scalar("SELECT COUNT(*) FROM " + source, arguments...).toInt();
    }

    /// Stores a setting of the group "DATOS".
    void setSetting(const QString& key, const Value& value, const QString& aux = {});

    /// From now on the database refuses these writes, from any connection, as it refuses a broken constraint.
    void refuseInsertsInto(const QString& table) { refuse("INSERT", table); }
    void refuseUpdatesOf(const QString& table) { refuse("UPDATE", table); }
    void refuseDeletesFrom(const QString& table) { refuse("DELETE", table); }
    /// Ends the refusals on `table`.
    void allowWritesTo(const QString& table);

    /// Fills the still unused database with the sample plant, ending today.
    void loadSamplePlant(int halves = 2000);
    /// A further new database with the same users, in the same folder.
    void addDatabase(const QString& name);

protected:
    DatabaseTest();
    ~DatabaseTest() override;

private:
    void refuse(const QString& operation, const QString& table);

    TemporaryHome m_home;
    QByteArray m_previousTemp = qgetenv("TEMP");
    Connection m_connection;
};
