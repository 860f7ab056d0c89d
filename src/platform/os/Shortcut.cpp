#include "platform/os/Shortcut.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <QStandardPaths>

namespace os {
namespace {

QString desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

/// One word of an Exec line, where "%" would begin a field code.
QString quotedWord(QString word) {
    for (const QChar special : {u'\\', u'"', u'`', u'$'})
        word.replace(special, QString(u'\\') + special);
    return u'"' + word.replace(u'%', "%%") + u'"';
}

/// Values have an escaping of their own, on top of that of an Exec line.
QString entry(const char* key, QString value) {
    return key + ('=' + value.replace(u'\\', "\\\\").replace(u'\n', "\\n").replace(u'\r', "\\r")) + u'\n';
}

} // namespace

QString shortcutPath(const QString& name) {
    return desktopFolder() + u'/' + safeFileName(name) + ".desktop";
}

void createShortcut(const QString& name, const QString& program, const QString& argument) {
    const QString text = "[Desktop Entry]\nType=Application\n" + entry("Name", name) +
                         entry("Exec", quotedWord(program) + u' ' + quotedWord(argument)) + entry("Icon", program);
    const QString path = shortcutPath(name);
    makePrivateFolder(desktopFolder());
    // Desktops launch only the entries that are marked executable.
    replaceFile(path, text.toUtf8(), FileAccess::OwnerRuns);
}

} // namespace os
