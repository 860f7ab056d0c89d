#include "faena-db/Commands.h"
#include "platform/os/Cipher.h"
#include "support/DatabaseTest.h"

#include <sstream>

using testing::ElementsAre;
using testing::StartsWith;

namespace {

class DbTool : public DatabaseTest {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    static Outcome run(const QString& commandLine, const std::string& input = {}) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = dbtool::run(commandLine.split(' ', Qt::SkipEmptyParts), {in, out, err});
        return {status, out.str(), err.str()};
    }

    std::optional<QString> passwordOf(const QString& user) {
        return Utilidades::Descifrar(scalar("SELECT Password FROM TA_USUARIOS WHERE NOMBRE = ?", user).toText());
    }

    QStringList files() const { return QDir(home()).entryList(QDir::Files); }
};

TEST_F(DbTool, InitMakesADatabaseWithItsAdministrator) {
    ASSERT_EQ(run("init nueva jefa", "mi señal\r\n").status, 0);

    connection().setDefaultDatabase("nueva");
    EXPECT_THAT(lines("SELECT NOMBRE, SISTEMA, Administrador FROM TA_USUARIOS"), ElementsAre("jefa|hb417qt|1"));
    EXPECT_EQ(passwordOf("jefa"), "mi señal");
    const int year = QDate::currentDate().year();
    EXPECT_EQ(rows("MV_EJERCICIOS WHERE PERIODO = ? AND [Fecha DESDE] = ? AND [Fecha Hasta] = ? AND Cerrado = 0", year,
                   QDate(year, 1, 1), QDate(year, 12, 31)),
              1);
}

TEST_F(DbTool, ARefusedInitChangesNothing) {
    const QStringList before = files();
    const std::pair<const char*, const char*> cases[] = {
        {"init prueba otro", "clave\n"}, {"init nueva jefa", "\n"}, {"init ../fuera jefa", "clave\n"}};
    for (const auto& [command, input] : cases) {
        const Outcome outcome = run(command, input);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_THAT(outcome.err, StartsWith("faena-db: ")) << command;
        EXPECT_EQ(files(), before) << command;
    }
    EXPECT_EQ(rows("TA_USUARIOS"), 2);
}

TEST_F(DbTool, UserAddsOrSetsAPasswordAndNeverTakesRightsAway) {
    EXPECT_EQ(passwordOf(kAdmin), kAdminPassword);
    EXPECT_EQ(passwordOf(kUser), kUserPassword);

    EXPECT_EQ(run("user prueba o'hara", "uno\n").status, 0);
    EXPECT_EQ(run("user prueba ADMIN", "dos\n").status, 0);
    EXPECT_EQ(run("user prueba operador --admin", "tres").status, 0);
    EXPECT_EQ(run("user prueba operador", "").status, 1);

    EXPECT_THAT(lines("SELECT NOMBRE, Administrador FROM TA_USUARIOS"),
                ElementsAre("admin|1", "operador|1", "o'hara|0"));
    EXPECT_EQ(passwordOf("o'hara"), "uno");
    EXPECT_EQ(passwordOf(kAdmin), "dos");
    EXPECT_EQ(passwordOf(kUser), "tres");
}

TEST_F(DbTool, SqlPrintsEveryResultInMachineForm) {
    const Outcome outcome = run("sql prueba", "INSERT INTO X_KQ_TROPA_STOCK (kg, fecha, zona, CONGELADO)\n"
                                              "VALUES (1112.25, '05/03/2025', 'Cañada', 1)\n"
                                              "SELECT id, kg, fecha, zona, CONGELADO, TC FROM X_KQ_TROPA_STOCK\n"
                                              "SELECT IdUnidad FROM X_KS_UNIDAD");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "1\t1112.25\t2025-03-05 00:00:00\tCañada\t1\tNULL\nKG  \nUD  \n");
}

TEST_F(DbTool, SqlReportsAFailureByItsNativeNumber) {
    const Outcome duplicate = run("sql prueba", "INSERT INTO X_KS_UNIDAD (IdUnidad) VALUES ('kg')");
    EXPECT_EQ(duplicate.status, 1);
    EXPECT_THAT(duplicate.out, testing::MatchesRegex("error 2627: [^\n]+\n"));

    const QStringList before = files();
    EXPECT_EQ(run("sql ninguna", "SELECT 1").status, 1);
    EXPECT_EQ(files(), before);
}

TEST_F(DbTool, SampleFillsOnlyAnUnusedDatabase) {
    EXPECT_EQ(run("sample prueba --halves 40").status, 0);
    EXPECT_EQ(rows("X_KQ_TROPA_STOCK"), 40);

    addDatabase("usada");
    ASSERT_EQ(run("sql usada", "INSERT INTO X_KQ_TROPA (IdTropa) VALUES (7)").status, 0);
    EXPECT_EQ(run("sample usada").status, 1);
    EXPECT_EQ(run("sql usada", "SELECT COUNT(*) FROM X_KQ_TROPA").out, "1\n");
}

TEST_F(DbTool, ACommandLineThatIsNotUnderstoodGetsTheUsage) {
    for (const char* command : {"", "sql", "drop prueba", "init nueva", "user prueba --admin", "user prueba ana -a",
                                "sample prueba --halves", "sample prueba --halves 0", "sample prueba --halves 1e6"}) {
        const Outcome outcome = run(command, "clave\n");
        EXPECT_EQ(outcome.status, 2) << command;
        EXPECT_THAT(outcome.err, StartsWith("usage: ")) << command;
    }
}

} // namespace
