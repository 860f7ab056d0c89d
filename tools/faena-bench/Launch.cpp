#include "faena-bench/Launch.h"

#include "faena-bench/Rig.h"

#include <QProcess>

namespace bench {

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
    return {figures[0].toDouble(), figures[1].toInt()};
}

} // namespace bench
