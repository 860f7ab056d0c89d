#include "support/DatabaseTest.h"

#include "faena-db/Setup.h"
#include "faena-db/sample/SamplePlant.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/data/embedded/Sqlite.h"
#include "platform/os/ArchivoIni.h"
#include "platform/tsql/Operand.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

/// The build makes the template folder beside bin/.
void copyFromTemplate(const QString& name, const QString& destination) {
    QFile source(QCoreApplication::applicationDirPath() + "/../test-home/" + name);
    if (!source.copy(destination))
        throw Error(errors::kFileAccess, source.fileName() + ": " + source.errorString());
}

QString refusalName(const QString& operation, const QString& table) {
    return "refuse_" + operation + '_' + table;
}

/// The embedded driver's T-SQL has no triggers, so they go straight into its file.
void runInSqlite(const QString& statement) {
    embedded::Database(embedded::databasePath(DatabaseTest::kDatabase)).run(statement);
}

} // namespace

DatabaseTest::DatabaseTest() {
    qputenv("TEMP", home().toLocal8Bit());
    // The store holds the key that the users' passwords were enciphered with.
    copyFromTemplate(ArchivoIni::kSuiteStore, home() + '/' + ArchivoIni::kSuiteStore);
    addDatabase(kDatabase);
    // What the tests themselves send is not one of the program's statements.
    m_connection.setDriverFactory(openDriver);
    m_connection.Open(login());
}

DatabaseTest::~DatabaseTest() {
    qputenv("TEMP", m_previousTemp);
}

Login DatabaseTest::login(const QString& database) {
    return dbtool::embeddedLogin(database);
}

void DatabaseTest::setSetting(const QString& key, const Value& value, const QString& aux) {
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ?", key);
    exec("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, valoraux) VALUES ('DATOS', ?, ?, ?)", key.toUpper(),
         value.toText(), aux);
}

void DatabaseTest::allowWritesTo(const QString& table) {
    for (const char* operation : {"INSERT", "UPDATE", "DELETE"})
        runInSqlite("DROP TRIGGER IF EXISTS " + refusalName(operation, table));
}

void DatabaseTest::loadSamplePlant(int halves) {
    sample::fillPlant(kDatabase, halves, QDate::currentDate());
}

void DatabaseTest::addDatabase(const QString& name) {
    copyFromTemplate(QFileInfo(embedded::databasePath(kDatabase)).fileName(), embedded::databasePath(name));
}

QStringList DatabaseTest::linesOf(Recordset result) {
    QStringList lines;
    for (const std::vector<Value>& row : result.GetRows()) {
        QStringList cells;
        for (const Value& cell : row)
            cells << (cell.isNull() ? "NULL" : cell.toText().trimmed());
        lines << cells.join('|');
    }
    return lines;
}

void DatabaseTest::refuse(const QString& operation, const QString& table) {
    const QString failure = tsql::failure(tsql::Refusal::Constraint, operation + " rechazado en " + table);
    runInSqlite(QString("CREATE TRIGGER IF NOT EXISTS %1 BEFORE %2 ON %3 BEGIN SELECT %4; END")
                    .arg(refusalName(operation, table), operation, table, failure));
}
