#include "platform/os/Process.h"

#include "platform/os/HeldInput.h"
#include "platform/text/Error.h"

#include <QEventLoop>
#include <QProcess>

namespace os {
namespace {

[[noreturn]] void failToStart(const QString& path) {
    // The arguments stay out of the text: a launch string holds a password.
    throw Error(errors::kFileNotFound, "No se pudo iniciar el programa " + path);
}

} // namespace

void startProgram(const QString& path, const QStringList& arguments) {
    if (!QProcess::startDetached(path, arguments))
        failToStart(path);
}

int runProgram(const QString& path, const QStringList& arguments) {
    const HeldInput held;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(path, arguments);
    if (!process.waitForStarted())
        failToStart(path);
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    process.waitForFinished(-1); // the loop also ends when the application quits
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace os
