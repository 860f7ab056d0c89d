#include "faena-bench/Launch.h"
#include "faena-bench/Rig.h"
#include "support/DatabaseTest.h"

#include <QStandardPaths>

using BenchRig = DatabaseTest;

TEST_F(BenchRig, ForgetsOnlyTheUserThatItSaved) {
    const auto users = [&] { return rows("TA_USUARIOS WHERE NOMBRE LIKE 'bench%'"); };
    const QByteArray variable = QByteArray("FAENA_BENCH_LOGIN_") + kDatabase;
    exec("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES ('benchoperador', 'hb417qt', 'x')");
    qputenv(variable, QByteArray("@Server=embedded;@DbName=") + kDatabase + ";@Usuario=benchoperador;@Password=x;");
    EXPECT_TRUE(bench::launchString(kDatabase).contains("benchoperador"));
    bench::forgetUsers();
    EXPECT_EQ(users(), 1);

    qunsetenv(variable);
    EXPECT_FALSE(bench::launchString(kDatabase).contains("benchoperador"));
    EXPECT_EQ(users(), 2);
    bench::forgetUsers();
    EXPECT_EQ(users(), 1);
    bench::forgetUsers();
    EXPECT_EQ(users(), 1);
    qunsetenv(variable);
}

// The start's floor runs in a process that its side launches: the memory is that process's, not the launcher's.
TEST(BenchLaunch, KeepsTheMostMemoryOfTheProcessesThatItLaunched) {
    const QString echo = QStandardPaths::findExecutable("echo");
    ASSERT_FALSE(echo.isEmpty());
    EXPECT_EQ(bench::launchedMegabytes(), 0);
    EXPECT_EQ(bench::launch(echo, {"12.5", "77"}).milliseconds, 12.5);
    EXPECT_EQ(bench::launch(echo, {"3", "40"}).megabytes, 40);
    EXPECT_EQ(bench::launchedMegabytes(), 77);
}
