#include "faena-bench/Launch.h"

#include "faena-bench/Rig.h"

#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

int& mostLaunched() {
    static int megabytes = 0;
    return megabytes;
}

} // namespace

Run launch(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLaunchedVariable, QString::number(steadyNanoseconds()));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(-1);
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    require(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && figures.size() == 2,
            program + ' ' + arguments.join(u' ') + '\n' + process.readAllStandardError());
    const Run run{figures[0].toDouble(), figures[1].toInt()};
    mostLaunched() = std::max(mostLaunched(), run.megabytes);
    return run;
}

int launchedMegabytes() {
    return mostLaunched();
}

void handOn(const char* variable, const QByteArray& value) {
    qputenv(variable, value);
    std::printf("%s %s\n", variable, value.toBase64().constData());
}

void takeHandedOn(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    require(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            program + ' ' + arguments.join(u' ') + '\n' + process.readAllStandardError());
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            qputenv(parts[0].constData(), QByteArray::fromBase64(parts[1]));
    }
}

} // namespace bench
