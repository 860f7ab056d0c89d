#include "platform/os/FileUtilities.h"

#include "platform/os/Files.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Error.h"

#include <QFileInfo>

bool ExisteArchivo(const QString& path) {
    // Opening is not enough of a test: it would wait for ever on a pipe.
    return QFileInfo(path).isFile() && QFile(path).open(QIODevice::ReadOnly);
}

bool ExisteArchivoSinComillas(const QString& path) {
    return ExisteArchivo(QString(path).remove(u'"'));
}

bool CopiarArchivo(const QString& source, const QString& destination) {
    if (!ExisteArchivo(source))
        return false;
    try {
        os::copyFile(source, destination);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool AbrirDocumento(const QString& pathOrAddress) {
    const bool quoted = pathOrAddress.size() >= 2 && pathOrAddress.startsWith(u'"') && pathOrAddress.endsWith(u'"');
    return UtilSistema::EjecutarShell(quoted ? pathOrAddress.sliced(1).chopped(1) : pathOrAddress);
}
