#include "faena-db/Commands.h"
#include "db/RegisteredConnections.h"
#include "platform/data/ConnectionPassword.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "support/DatabaseTest.h"

#include <QScopeGuard>

#include <span>
#include <sstream>

#include <sys/stat.h>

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

    /// Runs each batch alone, and compares what it prints, or "error" and the native number, with the answer.
    static void expectAnswers(std::span<const std::pair<const char*, const char*>> cases) {
        for (const auto& [batch, answer] : cases) {
            const Outcome outcome = run("sql prueba", batch);
            EXPECT_EQ(outcome.status == 0 ? outcome.out : outcome.out.substr(0, outcome.out.find(':')), answer)
                << batch;
        }
    }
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

// The plant's rows, its users' enciphered passwords and the logs are for the station's account, or for the group of a
// folder that a site shares between accounts on purpose; the umask takes nothing from that group.
TEST_F(DbTool, WhatThePlantMakesIsForItsUserAloneOrForTheGroupOfASharedFolder) {
    // In octal, as ls and chmod write it.
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? QString::number(status.st_mode & 07777, 8)
                                                                         : QString("missing");
    };
    const QString shared = home() + "/compartida";
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] {
        ::umask(umaskBefore);
        qputenv("FAENA_HOME", home().toLocal8Bit());
    });

    const struct {
        QString above;
        QString folder, file;
    } cases[] = {{home(), "700", "600"}, {shared, "2770", "660"}};
    for (const auto& c : cases) {
        // Two folders that do not exist yet.
        const QString folder = c.above + "/estacion/casa";
        qputenv("FAENA_HOME", folder.toLocal8Bit());
        qputenv("TEMP", folder.toLocal8Bit());
        ASSERT_EQ(run("init planta jefa", "clave\n").status, 0);
        // An open database has its log and its shared memory beside it.
        Connection station;
        station.Open(login("planta"));
        RegistrarBaseEnArchivo("srv", "planta");
        logError("prueba", "un error");

        EXPECT_EQ(modeOf(c.above + "/estacion"), c.folder) << c.above;
        EXPECT_EQ(modeOf(folder), c.folder) << c.above;
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_THAT(files, testing::IsSupersetOf({"planta.db", "planta.db-wal", "planta.db-shm", "BASES.TXT",
                                                  "TPERR.LOG", "HB417qt.INI"}));
        for (const QString& file : files)
            EXPECT_EQ(modeOf(folder + '/' + file), c.file) << file.toStdString() << " in " << c.above;
    }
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

TEST_F(DbTool, OnlyANewPlantGivesAStoreWithoutAKeyItsFirstOne) {
    const QString store = home() + "/HB417qt.INI";
    for (const QByteArray& damaged : {QByteArray(), QByteArray("[Cifrado]\r\nClave=corta\r\n")}) {
        os::replaceFile(store, damaged);
        const Outcome outcome = run("user prueba ana", "uno\n");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.err, testing::HasSubstr("falta o está dañada la clave de cifrado de HB417qt.INI"));
        EXPECT_EQ(os::readFile(store), damaged);
        EXPECT_EQ(rows("TA_USUARIOS WHERE NOMBRE = 'ana'"), 0);
    }
    EXPECT_EQ(run("init nueva jefa", "dos\n").status, 1);
    EXPECT_FALSE(QFile::exists(home() + "/nueva.db"));

    os::replaceFile(store, "[Otra]\r\nx=1\r\n");
    ASSERT_EQ(run("init nueva jefa", "dos\n").status, 0);
    connection().setDefaultDatabase("nueva");
    EXPECT_EQ(passwordOf("jefa"), "dos");
}

TEST_F(DbTool, AFolderThatLostItsStoreMakesNoKeyOverPasswordsStoredUnderThePlants) {
    const QString store = home() + "/HB417qt.INI";
    const QString file = home() + "/clave.txt";
    ASSERT_EQ(run("key export " + file).status, 0);
    ASSERT_TRUE(QFile::remove(store));

    const Outcome refused = run("user prueba ana", "uno\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, testing::HasSubstr("falta o está dañada la clave de cifrado de HB417qt.INI"));
    EXPECT_FALSE(QFile::exists(store));
    EXPECT_EQ(rows("TA_USUARIOS WHERE NOMBRE = 'ana'"), 0);

    ASSERT_EQ(run("key import " + file).status, 0);
    EXPECT_EQ(run("user prueba ana", "uno\n").status, 0);
    EXPECT_EQ(passwordOf("ana"), "uno");
    EXPECT_EQ(passwordOf(kUser), kUserPassword);

    // Where no password is stored enciphered, the first one still gives the folder its key.
    exec("UPDATE TA_USUARIOS SET Password = NULL");
    ASSERT_TRUE(QFile::remove(store));
    EXPECT_EQ(run("user prueba ana", "dos\n").status, 0);
    EXPECT_EQ(passwordOf("ana"), "dos");
}

TEST_F(DbTool, ALaunchStringReachesTheDatabaseAsTheProgramDoes) {
    EXPECT_EQ(run("user @Server=embedded;@DbName=prueba;@Usuario=admin; ana", "uno\n").status, 0);
    EXPECT_EQ(passwordOf("ana"), "uno");
    EXPECT_EQ(run("sql @Server=red/embedded:1433;@DbName=prueba;", "SELECT COUNT(*) FROM TA_USUARIOS").out, "3\n");

    EXPECT_EQ(run("password @Server=embedded;@DbName=prueba;", "nueva\n").status, 0);
    EXPECT_EQ(connectionPassword("embedded", "prueba"), "nueva");
    const Outcome unreachable = run("password @Server=127.0.0.1:1;@DbName=prueba;", "otra\n");
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_THAT(unreachable.err, StartsWith("faena-db: "));
    EXPECT_EQ(connectionPassword("127.0.0.1", "prueba"), "prueba");
}

TEST_F(DbTool, EveryStationCanTakeThePlantsKeyButNoneLosesItsOwnUnlessTold) {
    const QString file = home() + "/clave.txt";
    ASSERT_EQ(run("key export " + file).status, 0);
    EXPECT_FALSE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther));

    {
        const TemporaryHome newStation;
        EXPECT_EQ(run("key import " + file).status, 0);
        EXPECT_EQ(passwordOf(kUser), kUserPassword);
    }
    const TemporaryHome stationWithItsOwnKey;
    Utilidades::Cifrar("x");
    const QByteArray ownKey = os::readFile(stationWithItsOwnKey.path() + "/HB417qt.INI");
    const Outcome refused = run("key import " + file);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, testing::HasSubstr("ya tiene otra clave de cifrado"));
    EXPECT_EQ(os::readFile(stationWithItsOwnKey.path() + "/HB417qt.INI"), ownKey);
    EXPECT_FALSE(passwordOf(kUser));

    EXPECT_EQ(run("key import " + file + " --replace").status, 0);
    EXPECT_EQ(passwordOf(kUser), kUserPassword);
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

// Each case is one place where SQLite alone would answer otherwise, or would take what the server refuses.
TEST_F(DbTool, SqlGivesTheServersAnswers) {
    ASSERT_EQ(run("sql prueba", R"(
        INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES ('ab', 'Ñandú')
        INSERT INTO X_KQ_TROPA_STOCK (idTropa, secuencia, lado, categoria, comprador, kg, fecha, zona, Anio)
        VALUES (7, 1, 'D', 'NO', 'ab   ', 0.1, '05/03/2025 14:30', 'Sur', NULL),
               (7, 2, 'I', 'va', '   10', 0.2, '01/03/2025', NULL, 2025))")
                  .status,
              0);
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT LEN(comprador), CHARINDEX('B', comprador) FROM X_KQ_TROPA_STOCK WHERE id = 1", "2\t2\n"},
        {"SELECT categoria + '-' + lado + '-' + zona, idTropa + secuencia, zona + NULL FROM X_KQ_TROPA_STOCK",
         "NO-D-Sur\t8\tNULL\nNULL\t9\tNULL\n"},
        {"SELECT TOP 1 id FROM X_KQ_TROPA_STOCK WHERE fecha > '1/1/2000'", "1\n"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE fecha >= '1/3/25' AND fecha <= '5/3/2025'", "2\n"},
        {"SELECT id, Fecha FROM VT_TROPA_STOCK WHERE Fecha BETWEEN '1/3/25' AND '5/3/2025' AND Anio = '2025'",
         "1\t2025-03-05 00:00:00\n2\t2025-03-01 00:00:00\n"},
        {"SELECT MAX(fecha), MAX(CAST(fecha AS date)), MIN(comprador) FROM X_KQ_TROPA_STOCK",
         "2025-03-05 14:30:00\t2025-03-05 00:00:00\t   10\n"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE fecha = '2025-01-03' AND CAST(fecha AS date) = '2025-03-01'", "2\n"},
        {"UPDATE X_KQ_TROPA_STOCK SET CONGELADO = '1' WHERE RTRIM(LTRIM(idTropa)) = 7 AND Anio = '2025' "
         "SELECT CONGELADO FROM X_KQ_TROPA_STOCK",
         "0\n1\n"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE idTropa LIKE '7' AND fecha LIKE '%2025%' AND LTRIM(secuencia) = '2'",
         "2\n"},
        {"SELECT 1 FROM X_KQ_TROPA_STOCK HAVING SUM(kg) * 3 = 0.9 AND SUM(kg / 3) = 0.1", "1\n"},
        {"SELECT c.nombre FROM X_KQ_TROPA_STOCK s JOIN X_KS_COMPRADORES c ON c.codigo = s.comprador "
         "WHERE ltrim(s.comprador) = 'AB' AND c.nombre = 'ñANDÚ  ' AND c.nombre <> 'ñandu' AND c.nombre <> 'Nandú'",
         "Ñandú\n"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE comprador LIKE '%b' AND categoria LIKE '[m-o]_'", "1\n"},
        {"INSERT X_KQ_TROPA_STOCK (comprador) VALUES ('123456789012345   ') "
         "SELECT LEN(comprador) FROM X_KQ_TROPA_STOCK WHERE comprador LIKE '1234%'",
         "15\n"},
        {"INSERT X_KQ_TROPA_STOCK (comprador) VALUES ('a'), ('1234567890123456')", "error 8152"},
        {"SELECT COUNT(*) FROM X_KQ_TROPA_STOCK", "3\n"},
        {"UPDATE X_KQ_TROPA_STOCK SET kg = 1, KG = 2", "error 264"},
        {"INSERT X_KS_COMPRADORES (codigo, nombre, Nombre) VALUES ('x', 'x', 'x')", "error 264"},
        {"SELECT TOP 1 id FROM X_KQ_TROPA_STOCK LIMIT 1", "error 102"},
        {"SELECT lado || categoria FROM X_KQ_TROPA_STOCK", "error 102"},
        {"SELECT idTropa, kg FROM X_KQ_TROPA_STOCK GROUP BY idTropa", "error 8120"},
        {"SELECT VAL(kg) FROM X_KQ_TROPA_STOCK", "error 195"},
        {"SELECT id FROM X_KQ_TROPA_STOCK s JOIN X_KQ_TROPA t ON t.IdTropa = s.idTropa", "error 209"},
        {"SELECT nada FROM X_KQ_TROPA_STOCK", "error 207"},
        {"INSERT X_KS_COMPRADORES (nombre) VALUES ('x')", "error 515"},
        {"INSERT X_KS_COMPRADORES (codigo) VALUES ('AB  ')", "error 2627"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE kg = 'x'", "error 8114"},
        {"SELECT id FROM X_KQ_TROPA_STOCK WHERE fecha = '2025-03-13'", "error 242"},
    };
    expectAnswers(cases);
}

// What the server refuses is refused, by its number, and what it takes is answered as it answers.
TEST_F(DbTool, SqlRefusesAndAnswersAsTheServerDoes) {
    ASSERT_EQ(run("sql prueba", R"(
        CREATE TABLE Notas (id int, texto text, nota ntext, foto image, codigo varchar(10), fijo nchar(5), nombre nvarchar(5))
        INSERT Notas (id, codigo, fijo, nombre) VALUES (1, 'b', 'x', N'ñ'), (2, 'a', 'z', 'w')
        CREATE TABLE Montos (kg decimal(18,4), importe money)
        INSERT Montos VALUES (99999999999999.9999, 922337203685477.5807), (-99999999999999.9999, -922337203685477.5807))")
                  .status,
              0);
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT u.id FROM Notas u UNION SELECT u.id FROM Notas u ORDER BY u.id DESC", "2\n1\n"},
        {"SELECT u.id AS n FROM Notas u UNION SELECT 3 ORDER BY u.id", "1\n2\n3\n"},
        {"SELECT u.id FROM Notas u UNION SELECT id FROM Notas ORDER BY Notas.id", "error 4104"},
        {"SELECT CAST(-99999999999999.9999 AS decimal(18,4)), CAST(922337203685477.5807 AS money)",
         "-99999999999999.9999\t922337203685477.5807\n"},
        {"SELECT kg / 1, kg * 1.0, kg / 3, kg / 0.5, importe / 1, -importe - 0.0001 FROM Montos ORDER BY kg",
         "-99999999999999.9999\t-99999999999999.9999\t-33333333333333.3333\t-199999999999999.9998\t"
         "-922337203685477.5807\t922337203685477.5806\n"
         "99999999999999.9999\t99999999999999.9999\t33333333333333.3333\t199999999999999.9998\t"
         "922337203685477.5807\t-922337203685477.5808\n"},
        {"SELECT CAST(1234567890123.4567 AS decimal(18,4)) / 1, 1234567890123.4567 * 3.0, 10.0 / 4",
         "1234567890123.4567\t3703703670370.3701\t2.5\n"},
        {"SELECT 1.5 / 0", "error 8134"},
        {"INSERT Montos VALUES (0, -922337203685477.5808) SELECT importe, -9223372036854775808 FROM Montos WHERE kg = 0",
         "-922337203685477.5808\t-9223372036854775808\n"},

        {"SELECT 1 CREATE VIEW Vista AS SELECT 1 a", "error 111"},
        {"SELECT * FROM Vista", "error 208"},
        {"CREATE VIEW Vista AS SELECT id FROM Notas", ""},
        {"ALTER TABLE Notas ADD zona int UPDATE Notas SET zona = 1", "error 207"},
        {"ALTER TABLE Notas ADD lado int CREATE INDEX PorLado ON Notas (lado) SELECT COUNT(*) FROM Notas", "2\n"},
        {"CREATE TABLE Otra (a int) ALTER TABLE Otra ADD b int INSERT Otra (b) VALUES (3) SELECT b FROM Otra", "3\n"},
        {"SELECT CAST(5 AS text)", "error 529"},
        {"SELECT CAST(GETDATE() AS ntext)", "error 529"},
        {"SELECT CAST(5 AS nvarchar(max)), CAST(nota AS nvarchar(max)) FROM Notas WHERE id = 1", "5\tNULL\n"},
        {"SELECT id FROM Notas ORDER BY nota", "error 306"},
        {"SELECT COUNT(*) FROM Notas GROUP BY texto", "error 306"},
        {"SELECT DISTINCT nota FROM Notas", "error 421"},
        {"SELECT nota FROM Notas UNION SELECT 'a'", "error 421"},
        {"SELECT id FROM Notas WHERE texto = 'a'", "error 402"},
        {"SELECT id FROM Notas WHERE foto = 0x01", "error 402"},
        {"SELECT id FROM Notas WHERE nota IN ('a')", "error 402"},
        {"SELECT id FROM Notas WHERE nota LIKE '%' OR texto IS NULL UNION ALL SELECT COUNT(nota) FROM Notas",
         "1\n2\n0\n"},
        {"SELECT ROUND(748.58, -3)", "error 8115"},
        {"SELECT ROUND(0.5, 0)", "error 8115"},
        {"SELECT ROUND(748.58, -2), ROUND(-2.5, 0), ROUND(1250, -2)", "700\t-3\t1300\n"},
        {"SELECT SUBSTRING(NULL, 1, 2)", "error 8116"},
        {"SELECT SUBSTRING(123, 1, 2)", "error 8116"},
        {"SELECT LEFT(NULL, -1)", "error 536"},
        {"SELECT RIGHT(codigo, -1) FROM Notas", "error 536"},
        {"SELECT SUBSTRING('abc', 1, -1)", "error 537"},

        {"SELECT CONVERT(varchar(23), CAST('31/01/2026 23:59:59.999' AS datetime), 121), "
         "CONVERT(varchar(23), CAST('2026-01-31T10:00:00.998' AS datetime), 121), "
         "CONVERT(varchar(23), CAST('31/01/2026 10:00:00.992' AS datetime), 121)",
         "2026-02-01 00:00:00.000\t2026-01-31 10:00:00.997\t2026-01-31 10:00:00.993\n"},
        {"SELECT CASE WHEN id = 1 THEN codigo ELSE fijo END + '|', CASE WHEN id = 1 THEN 'a' ELSE nombre END + '|' "
         "FROM Notas",
         "b         |\ta|\nz         |\tw|\n"},
        {"SELECT CASE id WHEN 1 THEN 'a' ELSE CAST('b' AS char(5)) END + '|' FROM Notas", "a|\nb    |\n"},
        {"SELECT LEN(REPLICATE(N'x', 5000)), LEN(REPLICATE('x', 9000)), LEN(REPLICATE(nombre, 5000)) FROM Notas "
         "WHERE id = 1",
         "4000\t8000\t4000\n"},
        {"SELECT CAST('x' AS int)", "error 245"},
        {"SELECT id FROM Notas WHERE codigo = 1", "error 245"},
        {"SELECT CAST('ayer' AS datetime)", "error 241"},
        {"SELECT CAST('31/02/2026' AS datetime)", "error 242"},
        {"SELECT CAST('31/02/2026' AS date)", "error 241"},
        {"SELECT CAST('1,5' AS decimal(9, 2))", "error 8114"},
        {"SELECT CAST('x' AS money)", "error 235"},
    };
    expectAnswers(cases);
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
