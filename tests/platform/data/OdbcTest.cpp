#include "PostgresServer.h"
#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"
#include "platform/data/Sql.h"
#include "platform/os/ArchivoIni.h"
#include "support/Printers.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <thread>

namespace {

class Odbc : public testing::Test {
protected:
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // Started here rather than for the suite, where a server that does not start would only skip its tests.
        if (!server)
            server = std::make_unique<PostgresServer>();
        ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, "ODBC", "Driver", "PostgreSQL Unicode");
        db.Open({server->connectionString()});
        other.Open({server->connectionString()});
        db.Execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public; CREATE TABLE tropa (id int PRIMARY KEY)");
    }

    /// As another workstation sees them.
    int storedLots() { return other.query("SELECT * FROM tropa").RecordCount(); }

    static inline std::unique_ptr<PostgresServer> server;
    TemporaryHome home;
    Connection db;
    Connection other;
};

} // namespace

TEST_F(Odbc, CarriesEveryTypeWithItsWidthAndValue) {
    db.Execute("CREATE TABLE t (id serial, kg numeric(18,4), f float8, b boolean, d timestamp, c char(4), "
               "v varchar(25), l text, i bytea)");
    const QString longText = QString(" Ñandú € 🐄 ? {d}").repeated(2000);
    const Value moment(QDate(2025, 3, 5), QTime(14, 30, 59, 250));
    db.Execute(sql::format("INSERT INTO t VALUES (7, ?, 0.1, true, ?, 'B', ?, ?, decode(repeat('00ff', 9000), 'hex')); "
                           "INSERT INTO t (id, v) VALUES (8, '')",
                           -12345678901234.5678_kg, moment, "D'Añó", longText));

    Recordset rows = db.query("SELECT * FROM t ORDER BY id");
    const auto cells = rows.GetRows();
    ASSERT_EQ(cells.size(), 2U);
    const std::tuple<FieldType, Value> expected[] = {{FieldType::Integer, 7},
                                                     {FieldType::Numeric, -12345678901234.5678_kg},
                                                     {FieldType::Float, 0.1},
                                                     {FieldType::Bit, true},
                                                     {FieldType::DateTime, moment},
                                                     {FieldType::FixedText, "B   "},
                                                     {FieldType::Text, "D'Añó"},
                                                     {FieldType::LongText, longText},
                                                     {FieldType::Image, QByteArray("\0\xff", 2).repeated(9000)}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Field& field = rows.Fields()[i];
        EXPECT_EQ(field.Type, std::get<0>(expected[i])) << field.Name;
        EXPECT_TRUE(cells[0][i] == std::get<1>(expected[i])) << field.Name;
        EXPECT_EQ(cells[1][i].isNull(), field.Name != "id" && field.Name != "v") << field.Name;
    }

    db.Execute("CREATE VIEW \"SS_T\" AS SELECT * FROM t");
    EXPECT_THAT(db.tables(), testing::UnorderedElementsAre("t", "tropa", "SS_T"));
    EXPECT_EQ(db.columns("ss_t").at(6).DefinedSize, 25);
    EXPECT_TRUE(db.columns("T").at(0).isIdentity);
    EXPECT_TRUE(db.columns("falta").empty());
    EXPECT_EQ(db.DefaultDatabase(), "postgres");
}

TEST_F(Odbc, ABatchGivesAllItsResultsAndFailuresButNoNotices) {
    const BatchResult result =
        db.run("DELETE FROM tropa; INSERT INTO tropa VALUES (1), (2); SELECT * FROM tropa; "
               "DROP TABLE IF EXISTS falta; DELETE FROM tropa WHERE id = 2; SELECT 1 WHERE false");
    EXPECT_EQ(result.rowsAffected, 3);
    ASSERT_EQ(result.results.size(), 2U);
    EXPECT_EQ(result.results[0].rowCount(), 2);

    EXPECT_THROW(db.Execute("SELECT 1; INSERT INTO tropa VALUES (1)"), DatabaseError);
    ASSERT_EQ(db.Errors().size(), 1U);
    EXPECT_EQ(db.Errors()[0].Number, errors::kIntegrityViolation);
    EXPECT_THAT(db.Errors()[0].Description, HasText("tropa_pkey"));

    db.setCommandTimeout(1);
    EXPECT_THROW(db.Execute("SELECT pg_sleep(60)"), DatabaseError);
    EXPECT_EQ(db.Execute("DELETE FROM tropa"), 1);
}

// The one thread waits inside the driver's call, so the pointer is set busy before it and back after it.
TEST_F(Odbc, AStatementHeldOffByAnotherConnectionsLockIsBusyForTheWholeWait) {
    constexpr int kHeldMs = 500;
    db.Execute("INSERT INTO tropa VALUES (1)");
    other.Execute("BEGIN TRAN UPDATE tropa SET id = 1 WHERE id = 1");
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<bool, qint64>> told;
    data::setServerCallObserver([&](bool busy) { told.emplace_back(busy, clock.elapsed()); });
    const auto restore = qScopeGuard([] { data::setServerCallObserver({}); });
    std::thread otherStation([&] {
        QThread::msleep(kHeldMs);
        other.CommitTrans();
    });
    EXPECT_EQ(db.Execute("UPDATE tropa SET id = 3 WHERE id = 1"), 1);
    otherStation.join();

    ASSERT_EQ(told.size(), 2U);
    EXPECT_TRUE(told[0].first);
    EXPECT_FALSE(told[1].first);
    EXPECT_LT(told[0].second, kHeldMs);
    EXPECT_GE(told[1].second, kHeldMs);
}

TEST_F(Odbc, TransactionsBehaveAsInTSql) {
    db.Execute("BEGIN TRANSACTION \rINSERT INTO tropa SELECT length('commit tran')");
    EXPECT_THROW(db.Execute("INSERT INTO tropa VALUES (11); COMMIT TRAN"), DatabaseError);
    EXPECT_TRUE(db.inTransaction());
    db.Execute("begin tran; INSERT INTO tropa VALUES (2); commit tran;");
    EXPECT_EQ(storedLots(), 0);
    db.CommitTrans();
    EXPECT_EQ(storedLots(), 2);
    EXPECT_THROW(db.RollbackTrans(), DatabaseError);

    db.Execute("BEGIN TRAN DELETE FROM tropa ROLLBACK TRAN INSERT INTO tropa VALUES (3)");
    EXPECT_EQ(storedLots(), 3);
    db.Execute("BEGIN TRAN DELETE FROM tropa");
    db.Close();
    EXPECT_EQ(storedLots(), 3);
}

TEST_F(Odbc, ATransactionThatTheServerGaveUpCannotBeCommitted) {
    db.Execute("BEGIN TRAN INSERT INTO tropa VALUES (1)");
    EXPECT_THROW(db.Execute("DO 'BEGIN RAISE deadlock_detected; END'"), DatabaseError);
    EXPECT_THROW(db.Execute("INSERT INTO tropa VALUES (2)"), DatabaseError);
    EXPECT_THROW(db.CommitTrans(), DatabaseError);
    db.RollbackTrans();
    db.Execute("INSERT INTO tropa VALUES (3)");
    EXPECT_EQ(storedLots(), 1);
}

TEST_F(Odbc, ALinkCutInMidStatementIsLostForGoodWithItsTransaction) {
    db.Execute("BEGIN TRAN INSERT INTO tropa VALUES (1)");
    for (const char* batch : {"SELECT pg_terminate_backend(pg_backend_pid()), pg_sleep(60)", "COMMIT TRAN"}) {
        EXPECT_THROW(db.Execute(batch), DatabaseError);
        EXPECT_EQ(db.Errors().at(0).NativeError, native::kLinkLost);
        EXPECT_TRUE(db.inTransaction());
    }
    db.Close();
    EXPECT_THROW(db.Open({server->connectionString(), "faena", "equivocada"}), DatabaseError);
    db.Open({server->connectionString()});
    EXPECT_EQ(db.query("SELECT * FROM tropa").RecordCount(), 0);
}

TEST(OdbcLogin, AnUnreachableServerOrAMissingDriverIsAFailureThatHidesThePassword) {
    const std::pair<QString, const char*> cases[] = {
        {QString("PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =faena;UId=faena;Pwd=secreto;").arg(closedPort()),
         "connect"},
        {"Driver=Inexistente;Pwd=secreto", "Inexistente"}};
    for (const auto& [connectionString, reason] : cases) {
        Connection db;
        EXPECT_THROW(db.Open({connectionString}), DatabaseError);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.Errors().at(0).Number, errors::kProviderFailure);
        EXPECT_THAT(db.Errors().at(0).Description, HasText(reason));
        for (const DbError& entry : db.Errors())
            EXPECT_THAT(entry.Description, testing::Not(HasText("secreto")));
    }
}
