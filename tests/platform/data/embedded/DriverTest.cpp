#include "EmbeddedTest.h"
#include "platform/data/Connection.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "support/Locks.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <set>

#include <sys/stat.h>
#include <unistd.h>

using EmbeddedDriver = EmbeddedTest;

TEST_F(EmbeddedDriver, ARefusedWriteWritesNothing) {
    expectAnswers({
        {"INSERT Buyers (codigo, nombre) VALUES ('x', 'x'), ('1234567', 'x')", "error 8152 3621"},
        {"INSERT Buyers (codigo, nombre) VALUES ('x', 'x'), ('y', NULL)", "error 515 3621"},
        {"INSERT Buyers (nombre) VALUES ('x')", "error 515 3621"},
        {"BEGIN TRAN UPDATE Halves SET category = category + 'x'", "error 8152 3621"},
        {"UPDATE Halves SET kg = kg - 95", "error 547 3621"},
        {"COMMIT SELECT COUNT(*) FROM Buyers SELECT category, kg FROM Halves WHERE id = 1", "3;NO|110.1"},
        {"UPDATE Halves SET category = 'ñúñú   ' SELECT TOP 1 category FROM Halves", "ñúñú"},
    });
}

TEST_F(EmbeddedDriver, ABatchGoesOnAfterRefusedDataButNotAfterABadStatement) {
    expectAnswers({
        {"BEGIN TRANSACTION \rINSERT Halves (kg) VALUES (-1)\rINSERT Buyers (codigo) VALUES ('x')\rDELETE Halves",
         "error 547 515 3621"},
        {"SELECT @@TRANCOUNT, COUNT(*) FROM Halves ROLLBACK TRANSACTION", "1|0"},
        {"UPDATE Halves SET nothing = 1 DELETE Halves", "error 207"},
        {"DELETE Halves SELECT FROM", "error 102"},
        {"SELECT COUNT(*) FROM Halves", "4"},
    });
}

TEST_F(EmbeddedDriver, TransactionsNestAndIsolate) {
    const auto other = embedded::open(kDatabase);
    other->setTimeout(1);
    expectAnswers({{"ROLLBACK TRAN", "error 3903"},
                   {"COMMIT", "error 3902"},
                   {"BEGIN TRAN BEGIN TRAN DELETE Halves COMMIT TRAN", ""}});
    EXPECT_TRUE(m_driver->inTransaction());
    EXPECT_EQ(answerOf(other->execute("SELECT COUNT(*) FROM Halves")), "4");
    EXPECT_EQ(answerOf(other->execute("BEGIN TRAN DELETE Buyers")), "error 1222");
    EXPECT_FALSE(other->inTransaction());

    expectAnswers({{"ALTER TABLE Halves ADD zone int COMMIT", ""}});
    EXPECT_EQ(answerOf(other->execute("SELECT COUNT(zone) FROM Halves")), "0");
}

TEST_F(EmbeddedDriver, ALongStatementTimesOutAndItsTransactionCannotBeHalfKept) {
    m_driver->setTimeout(1);
    QString join = "SELECT COUNT(*) FROM Halves h";
    for (int i = 0; i < 20; ++i)
        join += ", Halves h" + QString::number(i);
    EXPECT_EQ(m_driver->execute(join).errors.at(0).Number, errors::kTimedOut);
    EXPECT_EQ(answer("BEGIN TRAN DELETE Buyers UPDATE Halves SET lot = (" + join + ")"), "error 0");
    EXPECT_TRUE(m_driver->inTransaction());
    expectAnswers({{"DELETE Halves", "error 3930"},
                   {"COMMIT", "error 3930"},
                   {"ROLLBACK SELECT COUNT(*) FROM Buyers, Halves", "12"}});
}

TEST_F(EmbeddedDriver, IdentitiesAreGeneratedAndNeverReused) {
    expectAnswers({
        {"DELETE Halves WHERE id = 4 INSERT Halves (lot) VALUES (1) SELECT SCOPE_IDENTITY()", "5"},
        {"INSERT Halves (id) VALUES (9)", "error 544"},
        {"UPDATE Halves SET id = 9", "error 8102"},
        {"SET IDENTITY_INSERT Halves ON INSERT Halves (id) VALUES (9) SET IDENTITY_INSERT Halves OFF", ""},
        {"INSERT INTO Halves (lot, note) SELECT lot, kg FROM Halves WHERE lot = 7 SELECT id, note FROM Halves WHERE id > 9",
         "10|110.10;11|100.20"},
    });
}

TEST_F(EmbeddedDriver, WritesCountTheirRowsAndReachThroughViews) {
    EXPECT_EQ(
        m_driver->execute("UPDATE Halves SET lot = 8 WHERE lot = 7 SELECT * FROM Halves DELETE TOP (1) FROM Halves")
            .rowsAffected,
        4);
    expectAnswers({
        {"IF NOT EXISTS(SELECT * FROM Buyers WHERE codigo='x') INSERT SS_Buyers (codigo, nombre) VALUES ('x', 'new') SELECT 1",
         "1"},
        {"IF NOT EXISTS(SELECT * FROM Buyers WHERE codigo='x') DELETE Buyers ELSE BEGIN SELECT 2 SELECT 3 END", "2;3"},
        {"UPDATE TOP (9) Halves SET lot = (SELECT SUM(h.lot) FROM Halves h WHERE h.id <= Halves.id) SELECT lot FROM Halves",
         "8;13;21"},
        {"CREATE VIEW Named AS SELECT b.nombre AS name FROM SS_Buyers b WHERE codigo > 'a'", ""},
        {"UPDATE Named SET name = name + '!' DELETE SS_Buyers WHERE SS_Buyers.nombre = 'oso' SELECT nombre FROM Buyers",
         "Ñandú!;Peña;new!"},
    });
}

TEST_F(EmbeddedDriver, TablesCanBeChanged) {
    expectAnswers({
        {"ALTER TABLE dbo.Buyers ADD Zona varchar(10) Null  CONSTRAINT DF_Buyers_Zona DEFAULT ('N')", ""},
        {"ALTER TABLE Buyers ADD Tope money Not Null CONSTRAINT DF_Buyers_Tope DEFAULT (1.5), Letra char(3)", ""},
        {"ALTER TABLE Buyers ADD Otro int NOT NULL", "error 4901"},
        {"INSERT Buyers (codigo, nombre, Letra) VALUES ('x', 'x', 'A') SELECT Zona, Tope, Letra FROM Buyers WHERE codigo > 'a'",
         "NULL|1.5|NULL;N|1.5|A  "},
        {"ALTER TABLE Buyers ADD CONSTRAINT Closed CHECK (1 = 0)", "error 547"},
        {"ALTER TABLE Buyers WITH NOCHECK ADD CONSTRAINT Closed CHECK (1 = 0) UPDATE Buyers SET Zona = 'S'",
         "error 547 3621"},
        {"ALTER TABLE Buyers DROP CONSTRAINT closed UPDATE Buyers SET Zona = 'S'", ""},
        {"ALTER TABLE Buyers DROP CONSTRAINT closed", "error 3728"},
        {"CREATE TABLE Año (n int IDENTITY(100, 1), k int UNIQUE, half int REFERENCES Halves (id)) INSERT AÑO VALUES (NULL, 1) SELECT n FROM año",
         "100"},
        {"INSERT Año VALUES (NULL, 2)", "error 2627 3621"},
        {"DELETE Halves", "error 547 3621"},
        {"CREATE VIEW AÑO AS SELECT 1 x", "error 2714"},
        {"BEGIN TRAN DROP TABLE Año DROP VIEW Stock DROP INDEX ByDate ON Halves SELECT * FROM Año", "error 208"},
        {"ROLLBACK SELECT COUNT(*) FROM Año, Stock", "4"},
    });
}

TEST_F(EmbeddedDriver, FieldsAreTypedEvenWithoutRows) {
    const auto described = [](const std::vector<Field>& fields) {
        QStringList items;
        for (const Field& field : fields)
            items << QString("%1:%2:%3%4")
                         .arg(field.Name)
                         .arg(int(field.Type))
                         .arg(field.DefinedSize)
                         .arg(field.isIdentity ? "*" : "");
        return items.join(u' ');
    };
    const auto fieldsOf = [&](const char* query) { return described(m_driver->execute(query).results.at(0).fields()); };
    EXPECT_EQ(fieldsOf("SELECT TOP 0 ID, s.NOMBRE, buyer + note b, day, getDate() FROM Stock s"),
              "ID:3:4* NOMBRE:202:30 b:202:14 day:135:16 :135:16");
    EXPECT_EQ(fieldsOf("SELECT MAX(fecha) a, SUM(kg) b, SUM(price) c, COUNT(*) d FROM Halves"),
              "a:135:16 b:131:19 c:6:8 d:3:4");

    expectAnswers(
        {{"CREATE TABLE Kinds (a bit, b float, c nchar(4), d nvarchar(max), e image) INSERT Kinds (e) VALUES (0x00FF)",
          ""}});
    EXPECT_EQ(described(m_driver->columns("KINDS")), "a:11:2 b:5:8 c:130:4 d:203:1073741823 e:205:2147483647");
    EXPECT_EQ(m_driver->execute("SELECT e FROM Kinds").results.at(0).at(0, 0).toBytes(), QByteArray::fromHex("00FF"));
    EXPECT_TRUE(m_driver->columns("Nothing").empty());
    EXPECT_THAT(m_driver->tables(), testing::UnorderedElementsAre("Buyers", "Halves", "Kinds", "SS_Buyers", "Stock"));
}

TEST_F(EmbeddedDriver, TrimmedCodesAndDaysUseIndexes) {
    for (const char* query :
         {"SELECT * FROM Stock WHERE Day >= '01/01/2026' AND Day <= '31/01/2026'",
          "SELECT * FROM Stock WHERE lot = '7' AND LTRIM(buyer) = 'AB'", "SELECT * FROM Halves WHERE lot = 7.0",
          "SELECT * FROM Halves h JOIN Buyers b ON LTRIM(b.codigo) = h.buyer WHERE id = 1",
          "SELECT * FROM Buyers WHERE RTRIM(LTRIM(codigo)) IN ('9', '10')"}) {
        const QString plan = embedded::explain(kDatabase, query).steps.join(u'\n');
        EXPECT_FALSE(plan.contains("SCAN") || plan.contains("AUTOMATIC")) << query << "\n" << plan;
    }
    for (const char* query : {"SELECT TOP 5 * FROM Stock ORDER BY Day", "SELECT TOP 5 * FROM Stock"})
        EXPECT_THAT(embedded::explain(kDatabase, query).steps.join(u'\n'), testing::Not(HasText("B-TREE"))) << query;
}

TEST_F(EmbeddedDriver, OnlyExistingDatabasesOfTheProgramFolderOpen) {
    Connection connection;
    for (const QString& name :
         {QString("missing"), "../" + QDir(m_home.path()).dirName() + "/planta", m_home.path() + "/planta"})
        EXPECT_THROW(connection.Open({"Server=embedded;Database=" + name}), DatabaseError) << name;
    EXPECT_FALSE(QFile::exists(embedded::databasePath("missing")));
    EXPECT_THROW(embedded::createDatabase("PLANTA"), DatabaseError);

    embedded::createDatabase("other");
    connection.Open({"Server=embedded;Database=other"});
    EXPECT_TRUE(connection.tables().isEmpty());
    connection.setDefaultDatabase("Planta");
    EXPECT_EQ(connection.query("SELECT * FROM Halves").RecordCount(), 4);
}

TEST_F(EmbeddedDriver, ADatabaseThatTheAccountMayNotReadIsNotCalledMissing) {
    const QString database = embedded::databasePath(kDatabase);
    m_driver.reset();
    using P = QFile::Permission;
    const QFile::Permissions passable = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ExeGroup | P::ExeOther;
    const QFile::Permissions homeBefore = QFile::permissions(m_home.path());
    const QFile::Permissions fileBefore = QFile::permissions(database);
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(m_home.path(), homeBefore);
        QFile::setPermissions(database, fileBefore);
    });
    // A file that the account may not read in a folder that it may enter, and a folder that it may not enter.
    for (const auto& [home, file] :
         {std::pair{passable, QFile::Permissions()}, std::pair{QFile::Permissions(), fileBefore}}) {
        ASSERT_TRUE(QFile::setPermissions(database, file) && QFile::setPermissions(m_home.path(), home));
        const Unprivileged account;
        if (!account.held())
            GTEST_SKIP() << "no unprivileged account to check as";
        try {
            embedded::open(kDatabase);
            ADD_FAILURE() << "opened with the folder " << home << " and the file " << file;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.entries().front().Description,
                      "No se puede abrir la base de datos 'planta': esta cuenta no tiene permiso para leerla.")
                << home << " " << file;
        }
    }
}

TEST_F(EmbeddedDriver, ANewDatabaseAppearsWholeOrNotAtAll) {
    // What a killed creation leaves, and the log of a database that was deleted while in use.
    const QString path = embedded::databasePath("other");
    ASSERT_TRUE(QFile::copy(embedded::databasePath(kDatabase), path + ".new"));
    ASSERT_TRUE(QFile::copy(embedded::databasePath(kDatabase) + "-wal", path + "-wal"));

    embedded::createDatabase("other", [](Connection& draft) {
        draft.Execute("CREATE TABLE Only (a int)");
        EXPECT_THROW(embedded::open("other"), DatabaseError);
        EXPECT_THROW(embedded::createDatabase("other"), DatabaseError);
    });
    EXPECT_EQ(embedded::open("other")->tables(), QStringList{"Only"});
}

TEST_F(EmbeddedDriver, BulkLoadConvertsLikeInsertAndKeepsOnlyWhatIsCommitted) {
    const QStringList columns{"lot", "kg", "fecha", "note"};
    embedded::BulkLoader(kDatabase).insert("Halves", columns, {1, 1, {}, {}});

    embedded::BulkLoader loader(kDatabase);
    EXPECT_EQ(loader.insert("halves", columns, {"8", 99.995_kg, QDate(2026, 3, 1), 12}), 5);
    EXPECT_THROW(loader.insert("halves", columns, {8, 1, {}, "far too long"}), DatabaseError);
    EXPECT_THROW(loader.insert("halves", columns, {8, -1, {}, {}}), DatabaseError);
    loader.commit();
    expectAnswers({{"SELECT lot, kg, fecha, note FROM Halves WHERE id > 4", "8|100|2026-03-01|12"}});
}

TEST_F(EmbeddedDriver, ItsFilesAreSQLitesAloneByWhateverNameWhileItIsOpen) {
    const QString database = embedded::databasePath(kDatabase);
    const QString picture = m_home.path() + "/vaca.jpg";
    const QString journal = m_home.path() + "/registro.txt";
    ASSERT_EQ(link(QFile::encodeName(database).constData(), QFile::encodeName(picture).constData()), 0);
    // The log appeared after the database was opened.
    ASSERT_EQ(link(QFile::encodeName(database + "-wal").constData(), QFile::encodeName(journal).constData()), 0);
    const QStringList files{database, database + "-wal", database + "-shm"};
    const auto locks = locksOn(files);
    ASSERT_FALSE(locks.empty());

    for (const QString& name : {database, database + "-shm", picture, journal})
        EXPECT_THROW(os::readFile(name), Error) << name.toStdString();
    EXPECT_THROW(os::copyFile(picture, m_home.path() + "/copia.jpg"), Error);
    // Asking whether it is there opens nothing.
    EXPECT_TRUE(ExisteArchivo(picture));
    EXPECT_EQ(locksOn(files), locks);
    EXPECT_EQ(answer("SELECT COUNT(*) FROM Halves"), "4");

    m_driver.reset();
    EXPECT_EQ(os::readFile(picture), os::readFile(database));
}
