#include "platform/os/UtilSistema.h"

#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <utility>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace UtilSistema {
namespace {

Opener& currentOpener() {
    static Opener opener;
    return opener;
}

QUrl urlOf(const QString& target) {
    if (target.startsWith("www.", Qt::CaseInsensitive))
        return {"https://" + target};
    if (QUrl url(target); !url.scheme().isEmpty() && target.contains("://"))
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

#ifdef Q_OS_UNIX
constexpr int kStartMs = 5000;

/// The desktop's opener as a process of our own, so that its failure is seen: the toolkit's reports only whether
/// it started. It may run as long as the program that it opens.
bool openWatched(const QUrl& url, const std::function<void()>& failed) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus how) {
        process->deleteLater();
        if ((code != 0 || how != QProcess::NormalExit) && failed)
            failed();
    });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    if (process->waitForStarted(kStartMs))
        return true;
    delete process;
    return false;
}
#endif

} // namespace

QString NombreEquipo() {
    return QSysInfo::machineHostName().section('.', 0, 0);
}

QString UsuarioSistema() {
#ifdef Q_OS_UNIX
    if (const passwd* account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
#endif
    return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
}

QString CarpetaSistema() {
    return os::programFolder();
}

bool EjecutarShell(const QString& archivoODireccion, const std::function<void()>& failed) {
    if (archivoODireccion.trimmed().isEmpty())
        return false;
    const QUrl url = urlOf(archivoODireccion);
    if (currentOpener())
        return currentOpener()(url);
#ifdef Q_OS_UNIX
    if (failed)
        return openWatched(url, failed);
#endif
    return QDesktopServices::openUrl(url);
}

Opener setOpener(Opener opener) {
    return std::exchange(currentOpener(), std::move(opener));
}

} // namespace UtilSistema
