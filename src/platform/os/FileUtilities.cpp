#include "platform/os/FileUtilities.h"

#include "platform/os/Files.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Error.h"

#include <QFileInfo>

bool ExisteArchivo(const QString& path) {
    // Asked of the file system without opening the file: opening would wait for ever on a pipe, and closing drops
    // every lock that the process holds on the file, such as SQLite's on an embedded database.
    const QFileInfo file(path);
    return file.isFile() && file.isReadable();
}

bool ExisteArchivoSinComillas(const QString& path) {
    return ExisteArchivo(QString(path).remove(u'"'));
}

bool isOwnFile(const QString& path) {
    return ExisteArchivo(path) && os::mayBeWritten(path);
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
