#include "faena-bench/Rig.h"

#include "faena-db/Setup.h"
#include "faena-db/sample/SamplePlant.h"
#include "platform/data/embedded/Embedded.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <cstdio>

namespace bench {
namespace {

/// With a password that lasts for one run.
dbtool::User freshUser() {
    return {"bench", QUuid::createUuid().toString(QUuid::Id128)};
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
    const dbtool::User user = freshUser();
    dbtool::saveUser(database, user, dbtool::Rights::Administrator);
    return QString("@Server=embedded;@DbName=%1;@Usuario=%2;@Password=%3;").arg(database, user.name, user.password);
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
