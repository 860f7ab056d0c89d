#include "lookup/ImagesFolder.h"

#include "app/Settings.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

#include <QFileInfo>

QString absolutePathOf(const QString& stored) {
    // A share keeps its two backslashes: with slashes it would pass for a local folder where shares cannot be opened.
    const QString share = stored.startsWith(u"\\\\") ? stored.first(2) : QString();
    QString path = share + stored.sliced(share.size()).replace(u'\\', u'/');
    if (!share.isEmpty() || path.indexOf(u':') == 1)
        return path;
    if (!path.startsWith(u'/'))
        path.prepend(Utilidades::RutaConBarra(os::programFolder()));
    return QFileInfo::exists(path) ? path : os::findFile("/", path).value_or(path);
}

ImagesFolder::ImagesFolder(const QString& setting)
    : m_setting(isBlank(setting) ? QString() : Utilidades::RutaConBarra(setting)) {}

ImagesFolder ImagesFolder::configured() {
    return ImagesFolder(Cfg("RutaImagenes"));
}

QString ImagesFolder::path() const {
    return Utilidades::RutaConBarra(absolutePathOf(m_setting));
}

QString ImagesFolder::thumbnails(const QString& size) const {
    return Utilidades::RutaConBarra(absolutePathOf(path() + os::safeFileName("thumbs" + size)));
}

QString ImagesFolder::pictureName(const QString& articleCode, const QString& extension, int number) {
    const QString suffix = number == 0 ? QString() : u'_' + QString::number(number);
    return os::safeFileName(articleCode.trimmed() + suffix + u'.' + extension);
}
