// Saves in processes of their own that are killed, that save at the same time, or that run out of disk.

#include "app/Batch.h"
#include "db/LaunchString.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/data/embedded/Sqlite.h"
#include "startup/Startup.h"
#include "support/DatabaseTest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <set>

namespace {

using testing::IsEmpty;

constexpr int kHidesPerLot = 3;

/// One save as the lot screen makes it: the lot and its hides, in one batch.
QStringList saveOfLot(int number) {
    QStringList statements{
        sql::format("INSERT INTO X_KQ_TROPA (Dte, IdTropa, Anio, DetalleIngreso, Observaciones) VALUES (?, ?, 2025, "
                    "'B,NO,3,3', ?)",
                    QString("K%1").arg(number), number, QString(240, u'Ñ'))};
    for (int hide = 1; hide <= kHidesPerLot; ++hide) {
        statements << sql::format("INSERT INTO X_KQ_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, CANTIDAD, "
                                  "CONTROLADOPOR) VALUES ('IR', ?, ?, 'CUEROB', 1, ?)",
                                  QString("%1X").arg(number, 12, 10, QChar('0')), hide, QString::number(number));
    }
    return statements;
}

/// Run only by the tests below, in a process of its own: it starts as the program does on their database, saves the
/// lots FAENA_SAVER_FIRST on, FAENA_SAVER_COUNT of them, and prints "saved N" once a save is confirmed and "failed N:
/// message" when it is not. FAENA_SAVER_LIMIT caps the size of any file that it writes. It prints "ready" when it has
/// started up, and begins once the file "go" is in the program folder.
class SavingProcess : public testing::Test {
public:
    void TestBody() override;
};

// Only in that process is it a test at all, so that no list of the tests counts it.
[[maybe_unused]] const bool kSavingProcess =
    qEnvironmentVariableIsSet("FAENA_SAVER_HOME") &&
    testing::RegisterTest("SavingProcess", "SavesLots", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new SavingProcess; }) != nullptr;

void SavingProcess::TestBody() {
    const QByteArray home = qgetenv("FAENA_SAVER_HOME");
    qputenv("FAENA_HOME", home);
    qputenv("TEMP", home);
    InicioSistema({LaunchString{.server = DatabaseTest::kServer,
                                .database = DatabaseTest::kDatabase,
                                .user = DatabaseTest::kAdmin,
                                .password = DatabaseTest::kAdminPassword}
                       .toText()});
    if (const int limit = qEnvironmentVariableIntValue("FAENA_SAVER_LIMIT"); limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &size), 0);
    }
    // Started up: it waits for the word to go, so that several start saving together.
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFile::exists(QString::fromLocal8Bit(home) + "/go"))
        QThread::msleep(1);
    const int first = qEnvironmentVariableIntValue("FAENA_SAVER_FIRST");
    for (int number = first; number < first + qEnvironmentVariableIntValue("FAENA_SAVER_COUNT"); ++number) {
        const BatchOutcome outcome = GActualizarDatoScript(saveOfLot(number), {.MuestraMensaje = false});
        if (outcome.HuboError)
            std::printf("failed %d: %s\n", number, qPrintable(outcome.MensajeError.simplified()));
        else
            std::printf("saved %d\n", number);
        std::fflush(stdout);
    }
}

class FaultySaves : public DatabaseTest {
protected:
    struct Saver {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QStringList lines = {};

        /// Reads what it has printed so far.
        void read() {
            while (process->canReadLine())
                lines << QString::fromUtf8(process->readLine()).trimmed();
        }
        QStringList with(const QString& start) const { return lines.filter(QRegularExpression('^' + start)); }
        std::set<int> saved() const {
            std::set<int> numbers;
            for (const QString& line : with("saved "))
                numbers.insert(line.section(u' ', 1).toInt());
            return numbers;
        }
        /// Ends it, and fails the test unless it ended by itself with status 0.
        void finish() {
            EXPECT_TRUE(process->waitForFinished(kWaitMs));
            read();
            EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process->exitCode(), 0);
        }
    };
    static constexpr int kWaitMs = 60'000;

    Saver start(int first, int count, int sizeLimit = 0) {
        Saver saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FAENA_SAVER_HOME", home());
        environment.insert("FAENA_SAVER_FIRST", QString::number(first));
        environment.insert("FAENA_SAVER_COUNT", QString::number(count));
        environment.insert("FAENA_SAVER_LIMIT", QString::number(sizeLimit));
        saver.process->setProcessEnvironment(environment);
        saver.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.process->start(QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=SavingProcess.SavesLots", "--gtest_brief=1"});
        EXPECT_TRUE(saver.process->waitForStarted(kWaitMs));
        while (saver.lines.isEmpty() && saver.process->waitForReadyRead(kWaitMs))
            saver.read();
        EXPECT_EQ(saver.lines, QStringList{"ready"});
        return saver;
    }
    /// The savers that have started up begin.
    void go() { QFile(home() + "/go").open(QIODevice::WriteOnly); }

    /// Opens the database anew, as after a crash, and says what is wrong with it: every lot in `confirmed` is there,
    /// and each lot that is there has all of its hides, and nothing else.
    QStringList damage(const std::set<int>& confirmed) {
        QStringList found;
        embedded::Database database(embedded::databasePath(kDatabase));
        embedded::Prepared check(database, "PRAGMA integrity_check");
        while (check.step()) {
            if (const QString line = reinterpret_cast<const char*>(sqlite3_column_text(check.handle(), 0));
                line != "ok")
                found << line;
        }
        Connection reopened;
        reopened.Open(login());
        std::set<int> stored;
        for (const std::vector<Value>& row : reopened.query("SELECT IdTropa FROM X_KQ_TROPA").GetRows())
            stored.insert(row[0].toInt());
        for (const int lot : confirmed) {
            if (!stored.contains(lot))
                found << QString("lot %1 was confirmed and is lost").arg(lot);
        }
        Recordset halfWritten = reopened.query(
            "SELECT IdTropa, (SELECT COUNT(*) FROM X_KQ_STOCK WHERE CONTROLADOPOR = CAST(IdTropa AS nvarchar(10))) "
            "FROM X_KQ_TROPA");
        for (const std::vector<Value>& row : halfWritten.GetRows()) {
            if (row[1].toInt() != kHidesPerLot)
                found << QString("lot %1 has %2 hides").arg(row[0].toInt()).arg(row[1].toInt());
        }
        const int hides = reopened.query("SELECT COUNT(*) FROM X_KQ_STOCK")[0].toInt();
        if (hides != kHidesPerLot * static_cast<int>(stored.size()))
            found << QString("%1 hides for %2 lots").arg(hides).arg(stored.size());
        return found;
    }
};

TEST_F(FaultySaves, AProcessKilledAtRandomMomentsKeepsEveryConfirmedSaveAndHalvesNone) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator moments(seed);
    std::set<int> confirmed;
    for (int round = 0; round < 12; ++round) {
        Saver saver = start(1000 * (round + 1), 100'000);
        go();
        QThread::msleep(moments.bounded(5, 400));
        saver.process->kill();
        ASSERT_TRUE(saver.process->waitForFinished(kWaitMs));
        saver.read();
        EXPECT_THAT(saver.with("failed"), IsEmpty());
        confirmed.merge(saver.saved());
    }
    EXPECT_THAT(damage(confirmed), IsEmpty()) << "seed " << seed;
}

TEST_F(FaultySaves, TwoProcessesSavingAtOnceEachKeepEverySave) {
    constexpr int kSaves = 400;
    Saver one = start(1, kSaves);
    Saver other = start(1001, kSaves);
    go();
    one.finish();
    other.finish();
    EXPECT_THAT(one.with("failed") + other.with("failed"), IsEmpty());
    EXPECT_EQ(one.saved().size(), size_t{kSaves});
    EXPECT_EQ(other.saved().size(), size_t{kSaves});
    std::set<int> confirmed = one.saved();
    confirmed.merge(other.saved());
    EXPECT_THAT(damage(confirmed), IsEmpty());
}

TEST_F(FaultySaves, AFullDiskRefusesTheSaveWithAMessageAndLosesNothing) {
    const qint64 size = QFileInfo(embedded::databasePath(kDatabase)).size();
    Saver saver = start(1, 400, static_cast<int>(size + 256 * 1024));
    go();
    saver.finish();
    const QStringList failed = saver.with("failed");
    ASSERT_THAT(failed, testing::Not(IsEmpty())) << "the disk never filled up";
    EXPECT_THAT(saver.saved(), testing::Not(IsEmpty()));
    EXPECT_THAT(failed.front().toStdString(), testing::HasSubstr("lugar en el disco"));
    EXPECT_THAT(damage(saver.saved()), IsEmpty());
}

} // namespace
