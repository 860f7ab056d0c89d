#include "platform/os/UtilSistema.h"

#include "platform/os/Folders.h"

#include <QDesktopServices>
#include <QFileInfo>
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

bool EjecutarShell(const QString& archivoODireccion) {
    if (archivoODireccion.trimmed().isEmpty())
        return false;
    const QUrl url = urlOf(archivoODireccion);
    return currentOpener() ? currentOpener()(url) : QDesktopServices::openUrl(url);
}

Opener setOpener(Opener opener) {
    return std::exchange(currentOpener(), std::move(opener));
}

} // namespace UtilSistema
