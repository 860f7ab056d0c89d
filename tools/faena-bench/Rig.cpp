#include "faena-bench/Rig.h"

#include "faena-db/Setup.h"
#include "faena-db/sample/SamplePlant.h"
#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "platform/data/embedded/Embedded.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <cstdio>
#include <utility>

namespace bench {
namespace {

/// Where a run of the bench leaves each plant's launch string for the processes that it starts.
QByteArray loginVariable(const QString& database) {
    return "FAENA_BENCH_LOGIN_" + database.toUtf8();
}

/// The plants on which this process saved a user of its own. A user handed in by the one that started it is not ours
/// to remove: it may be an operator's.
QStringList& savedOn() {
    static QStringList databases;
    return databases;
}

/// A user and password of this run alone, so that two runs on one folder do not change each other's login.
dbtool::User freshUser() {
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    return {"bench" + unique.left(12), unique};
}

} // namespace

QString plant(int halves) {
    QString name = QString("bench%1").arg(halves);
    if (QFile::exists(embedded::databasePath(name)))
        return name;

    // Under another name until it is complete, so that an interrupted run leaves no half plant to measure.
    const QString draft = name + "-draft";
    std::fprintf(stderr, "making %s\n", qPrintable(embedded::databasePath(name)));
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(embedded::databasePath(draft) + suffix);
    dbtool::createDatabase(draft, freshUser());
    sample::fillPlant(draft, halves, QDate::currentDate());
    require(QFile::rename(embedded::databasePath(draft), embedded::databasePath(name)), "naming the plant");
    return name;
}

QString launchString(const QString& database) {
    if (const QString saved = qEnvironmentVariable(loginVariable(database)); !saved.isEmpty())
        return saved;
    const dbtool::User user = freshUser();
    dbtool::saveUser(database, user, dbtool::Rights::Administrator);
    savedOn() << database;
    const QString launch =
        QString("@Server=embedded;@DbName=%1;@Usuario=%2;@Password=%3;").arg(database, user.name, user.password);
    qputenv(loginVariable(database), launch.toUtf8());
    return launch;
}

void forgetUsers() {
    for (const QString& database : std::exchange(savedOn(), {})) {
        const QString launch = qEnvironmentVariable(loginVariable(database));
        const QString user = launch.section("@Usuario=", 1).section(u';', 0, 0);
        if (user.isEmpty())
            continue;
        Connection connection;
        connection.Open(dbtool::embeddedLogin(database));
        connection.Execute(sql::format("DELETE FROM TA_USUARIOS WHERE NOMBRE = ?", user));
    }
}

void logIn(const QString& database) {
    InicioSistema({.CadenaParametros = launchString(database)});
}

double timed(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void present(QWidget& window) {
    window.showNormal();
    window.resize(1366, 740);
    paint(window);
}

void paint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

void require(bool done, const QString& what) {
    if (!done)
        throw Error(errors::kInternal, "failed: " + what);
}

} // namespace bench
