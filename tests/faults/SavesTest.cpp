// Saves in processes of their own that are killed, that save at the same time, or that run out of disk.

#include "app/Batch.h"
#include "db/LaunchString.h"
#include "lots/frmTropaABM.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/data/embedded/Sqlite.h"
#include "startup/Startup.h"
#include "support/Boxes.h"
#include "support/DatabaseTest.h"
#include "support/Lookups.h"

#include <QCoreApplication>
#include <QDir>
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

/// The sheet whose lots wait for their remnants, which the tests below make.
constexpr int kSourceSheet = 12;
constexpr int kSourceHeads = 4;
constexpr int kLotHeads = 3;
/// Lots are numbered from here on, apart from their sources, since a hide movement names its lot by number alone.
constexpr int kFirstLot = 1'000'000;

/// Starts as the program does, says "ready", and waits for the file "go" in the program folder, so that several
/// processes of the tests below begin together.
void startAsTheProgram(const QByteArray& home) {
    qputenv("FAENA_HOME", home);
    qputenv("TEMP", home);
    InicioSistema({LaunchString{.server = DatabaseTest::kServer,
                                .database = DatabaseTest::kDatabase,
                                .user = DatabaseTest::kAdmin,
                                .password = DatabaseTest::kAdminPassword}
                       .toText()});
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFile::exists(QString::fromLocal8Bit(home) + "/go"))
        QThread::msleep(1);
}

/// Run only by the tests below, in a process of its own: it starts as the program does on their database, saves the
/// lots FAENA_SAVER_FIRST on, FAENA_SAVER_COUNT of them, and prints "saved N" once a save is confirmed and "failed N:
/// message" when it is not. FAENA_SAVER_LIMIT caps the size of any file that it writes. It prints "ready" when it has
/// started up, and begins once the file "go" is in the program folder.
void savesLots() {
    const QByteArray home = qgetenv("FAENA_SAVER_HOME");
    startAsTheProgram(home);
    if (const int limit = qEnvironmentVariableIntValue("FAENA_SAVER_LIMIT"); limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &size), 0);
    }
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

/// The lot screen, typed into as the clerk does, in a process of its own: FAENA_SAVER_COUNT lots from number
/// FAENA_SAVER_FIRST on, with DT-e "K" and the number; every third one is instead the remnant of the lot numbered
/// FAENA_SAVER_REMNANTS on, in turn. It prints "saved K1000" or "saved R7" once the screen has taken the save, and
/// "box: " with the text of any message that the save shows.
void entersLotsByKeys() {
    const QByteArray home = qgetenv("FAENA_SAVER_HOME");
    Boxes boxes;
    boxes.tolerateOthers();
    startAsTheProgram(home);
    forms::showScreen<frmTropaABM>();
    const int first = qEnvironmentVariableIntValue("FAENA_SAVER_FIRST");
    int remnant = qEnvironmentVariableIntValue("FAENA_SAVER_REMNANTS");
    size_t seen = 0;
    for (int number = first; number < first + qEnvironmentVariableIntValue("FAENA_SAVER_COUNT"); ++number) {
        QString lot;
        if ((number - first) % 3 == 2) {
            lot = QString("R%1").arg(remnant);
            lookups::pick(lot);
            ui::click("cmdCargaRemanente");
            ++remnant;
            boxes.expect("ya existe con el Dte", Answer::Yes);
        } else {
            lot = QString("K%1").arg(number);
            ui::enter("5/3/25");
            ui::enter(lot);
            ui::enter("idTropa", QString::number(number));
            ui::enter("ESP_ESPECIE", "B");
            ui::enter("NO");
            ui::enter(QString::number(kLotHeads));
            ui::type(QString::number(kLotHeads));
        }
        ui::press(Qt::Key_F2);
        for (; seen < boxes.shown().size(); ++seen) {
            if (!boxes.shown()[seen].text.contains("ya existe con el Dte"))
                std::printf("box: %s\n", qPrintable(boxes.shown()[seen].text.simplified()));
        }
        if (ui::text("Dte").isEmpty())
            std::printf("saved %s\n", qPrintable(lot));
        std::fflush(stdout);
    }
}

/// The two above, as the tests of the processes that the tests below start. Only in such a process are they tests at
/// all, so that no list of the tests counts them.
class SavingProcess : public testing::Test {
public:
    explicit SavingProcess(void (*body)()) : m_body(body) {}
    void TestBody() override { m_body(); }

private:
    void (*m_body)();
};

[[maybe_unused]] const bool kSavingProcesses = qEnvironmentVariableIsSet("FAENA_SAVER_HOME") && [] {
    for (const auto& [name, body] :
         {std::pair{"SavesLots", &savesLots}, std::pair{"EntersLotsByKeys", &entersLotsByKeys}})
        testing::RegisterTest("SavingProcess", name, nullptr, nullptr, __FILE__, __LINE__,
                              [run = body]() -> testing::Test* { return new SavingProcess(run); });
    return true;
}();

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
        std::set<QString> savedLots() const {
            std::set<QString> lots;
            for (const QString& line : with("saved "))
                lots.insert(line.section(u' ', 1));
            return lots;
        }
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
        return startProcess(
            "SavesLots",
            {{"FAENA_SAVER_FIRST", first}, {"FAENA_SAVER_COUNT", count}, {"FAENA_SAVER_LIMIT", sizeLimit}});
    }
    /// A lot screen that enters `count` lots from `first` on, and the remnants of the lots from `remnants` on.
    Saver startScreen(int first, int count, int remnants) {
        return startProcess(
            "EntersLotsByKeys",
            {{"FAENA_SAVER_FIRST", first}, {"FAENA_SAVER_COUNT", count}, {"FAENA_SAVER_REMNANTS", remnants}});
    }
    Saver startProcess(const QString& test, const std::vector<std::pair<QString, int>>& settings) {
        Saver saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FAENA_SAVER_HOME", home());
        // A process that is killed leaves its temporary files, so they go with the test's folder.
        QDir(home()).mkdir("temporary");
        environment.insert("TMPDIR", home() + "/temporary");
        for (const auto& [name, value] : settings)
            environment.insert(name, QString::number(value));
        saver.process->setProcessEnvironment(environment);
        saver.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.process->start(QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=SavingProcess." + test, "--gtest_brief=1"});
        EXPECT_TRUE(saver.process->waitForStarted(kWaitMs));
        while (saver.lines.isEmpty() && saver.process->waitForReadyRead(kWaitMs))
            saver.read();
        // Once the word to go is given, its first saves may come with it.
        EXPECT_EQ(saver.lines.value(0), "ready");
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

    /// Lots 1 to `count` on the sheet, each with heads left over that wait for their remnant.
    void addWaitingSources(int count) {
        exec("INSERT INTO X_KQ_TROPA_PLANILLA VALUES (?, ?, 'marta')", kSourceSheet, QDate(2025, 3, 6));
        for (int number = 1; number <= count; ++number)
            exec("INSERT INTO X_KQ_TROPA (Dte, IdTropa, Anio, FechaDte, DetalleIngreso, IdPlanillaMatanza, "
                 "TieneRemanente, Remanente) VALUES (?, ?, 2025, ?, ?, ?, 1, ?)",
                 QString("R%1").arg(number), number, QDate(2025, 3, 5), QString("B,NO,%1,%1\r\n").arg(kSourceHeads),
                 kSourceSheet, kSourceHeads);
    }

    /// What the lot screens left wrong, as after a crash: a confirmed lot that is lost, a lot whose hides are not all
    /// in stock, a remnant whose source still waits for it or a source that waits for none, a voucher number twice.
    QStringList lotsDamage(const std::set<QString>& confirmed) {
        QStringList found;
        Connection reopened;
        reopened.Open(login());
        const auto rowsOf = [&](const QString& statement) { return reopened.query(statement).GetRows(); };
        std::set<QString> stored;
        for (const std::vector<Value>& row :
             rowsOf("SELECT Dte, IdTropa, (SELECT SUM(CANTIDAD) FROM X_KQ_STOCK s WHERE s.TC = 'IR' AND "
                    "s.CONTROLADOPOR = CAST(t.IdTropa AS nvarchar(10))) FROM X_KQ_TROPA t "
                    "WHERE ISNULL(t.IdPlanillaMatanza, 0) = 0")) {
            const QString dte = row[0].toText().trimmed();
            stored.insert(dte);
            const int heads = dte.startsWith(u'R') ? kSourceHeads : kLotHeads;
            if (row[2].toInt() != heads)
                found << QString("lot %1 has %2 hides of %3").arg(dte).arg(row[2].toInt()).arg(heads);
        }
        for (const QString& lot : confirmed) {
            if (!stored.contains(lot))
                found << QString("lot %1 was confirmed and is lost").arg(lot);
        }
        for (const std::vector<Value>& row : rowsOf(
                 sql::format("SELECT Dte, TieneRemanente FROM X_KQ_TROPA WHERE IdPlanillaMatanza = ?", kSourceSheet))) {
            const QString dte = row[0].toText().trimmed();
            if (stored.contains(dte) == (row[1].toInt() == 1))
                found << QString("the source of %1 is flagged %2").arg(dte).arg(row[1].toInt());
        }
        if (const int twice = rowsOf("SELECT COUNT(*) - COUNT(DISTINCT IDCOMPROBANTE) FROM X_KQ_STOCK")[0][0].toInt())
            found << QString("%1 voucher numbers twice").arg(twice);
        return found;
    }
};

TEST_F(FaultySaves, AProcessKilledAtRandomMomentsKeepsEveryConfirmedSaveAndHalvesNone) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator moments(seed);
    std::set<int> confirmed;
    // More lots than any round can save before it is killed, so that no round takes up a number saved before it.
    constexpr int kLotsPerRound = 100'000;
    for (int round = 0; round < 12; ++round) {
        Saver saver = start(kLotsPerRound * round + 1, kLotsPerRound);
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

TEST_F(FaultySaves, TheLotScreenKilledAtRandomMomentsLeavesNoLotWithoutItsHidesNorARemnantWithItsSourceFlagged) {
    // More by hand: FAENA_FAULT_ROUNDS=200.
    const int rounds = std::max(qEnvironmentVariableIntValue("FAENA_FAULT_ROUNDS"), 20);
    constexpr int kLotsPerRound = 90;
    addWaitingSources(rounds * kLotsPerRound / 3);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator moments(seed);
    std::set<QString> confirmed;
    for (int round = 0; round < rounds; ++round) {
        Saver saver = startScreen(kFirstLot + 1000 * round, kLotsPerRound, round * kLotsPerRound / 3 + 1);
        go();
        QThread::msleep(moments.bounded(20, 1500));
        saver.process->kill();
        ASSERT_TRUE(saver.process->waitForFinished(kWaitMs));
        saver.read();
        EXPECT_THAT(saver.with("box"), IsEmpty()) << "seed " << seed;
        confirmed.merge(saver.savedLots());
        QFile::remove(home() + "/go");
    }
    std::printf("%d kills, %zu lots confirmed\n", rounds, confirmed.size());
    // Else the count of what is wrong would say nothing.
    const auto confirmedOf = [&](QChar kind) {
        return std::ranges::count_if(confirmed, [&](const QString& lot) { return lot.startsWith(kind); });
    };
    EXPECT_GT(confirmedOf(u'K'), 0) << "seed " << seed;
    EXPECT_GT(confirmedOf(u'R'), 0) << "seed " << seed;
    EXPECT_THAT(lotsDamage(confirmed), IsEmpty()) << "seed " << seed;
}

TEST_F(FaultySaves, TwoLotScreensSavingAtOnceLoseNoHideAndShowNoBox) {
    constexpr int kLots = 45;
    addWaitingSources(2 * kLots / 3);
    Saver one = startScreen(kFirstLot, kLots, 1);
    Saver other = startScreen(2 * kFirstLot, kLots, kLots / 3 + 1);
    go();
    one.finish();
    other.finish();
    EXPECT_THAT(one.with("box") + other.with("box"), IsEmpty());
    std::set<QString> confirmed = one.savedLots();
    confirmed.merge(other.savedLots());
    EXPECT_EQ(confirmed.size(), size_t{2 * kLots});
    EXPECT_THAT(lotsDamage(confirmed), IsEmpty());
    EXPECT_EQ(connection().query("SELECT COUNT(*) FROM X_KQ_STOCK")[0].toInt(), 2 * kLots);
}
