#include "platform/os/ArchivoIni.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace ArchivoIni {
namespace {

constexpr int kLockWaitMs = 5000;

/// Compares as the file would hold `wanted`, which may have letters that Windows-1252 lacks.
bool sameName(const QString& stored, const QString& wanted) {
    return stored.trimmed().compare(cp1252::decode(cp1252::encode(wanted.trimmed())), Qt::CaseInsensitive) == 0;
}

bool isQuoted(const QString& text) {
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
}

/// The lines of one INI file, kept whole so that comments and other programs' keys survive a write.
class IniFile {
public:
    explicit IniFile(const QString& path) : m_path(path) {
        if (QFileInfo::exists(path))
            m_lines = os::readLines(path);
    }

    bool exists() const { return QFileInfo::exists(m_path); }

    std::optional<QString> value(const QString& section, const QString& key) const {
        const Place place = find(section, key);
        if (!place.keyLine)
            return std::nullopt;
        const QString text = m_lines[*place.keyLine].section('=', 1).trimmed();
        return isQuoted(text) ? text.mid(1, text.size() - 2) : text;
    }

    void store(const QString& section, const QString& key, const QString& value) {
        const QString all = section + key + value;
        if (all.contains('\r') || all.contains('\n') || key.contains('='))
            throw Error(errors::kInvalidArgument, "El valor de " + key + " no se puede grabar en " + m_path);
        // Zero bytes are what another encoding looks like here; rewriting it would lose what the file holds.
        if (std::ranges::any_of(m_lines, [](const QString& line) { return line.contains(QChar(0)); }))
            throw Error(errors::kFileAccess, "El archivo " + m_path + " no es de texto y no se puede grabar");

        const bool needsQuotes = value != value.trimmed() || isQuoted(value);
        const QString line = key.trimmed() + '=' + (needsQuotes ? '"' + value + '"' : value);
        const Place place = find(section, key);
        if (place.keyLine)
            m_lines[*place.keyLine] = line;
        else if (place.lastSectionLine)
            m_lines.insert(*place.lastSectionLine + 1, line);
        else
            m_lines << '[' + section.trimmed() + ']' << line;
        os::replaceLines(m_path, m_lines, os::FileAccess::OwnerOnly);
    }

private:
    struct Place {
        std::optional<qsizetype> keyLine;
        std::optional<qsizetype> lastSectionLine;
    };

    Place find(const QString& section, const QString& key) const {
        Place place;
        bool inSection = false;
        for (qsizetype i = 0; i < m_lines.size() && !place.keyLine; ++i) {
            const QString line = m_lines[i].trimmed();
            if (line.startsWith('[') && line.endsWith(']'))
                inSection = sameName(line.mid(1, line.size() - 2), section);
            else if (inSection && line.contains('=') && sameName(line.section('=', 0, 0), key))
                place.keyLine = i;
            if (inSection && !line.isEmpty())
                place.lastSectionLine = i;
        }
        return place;
    }

    QString m_path;
    QStringList m_lines;
};

QString fileNameOf(const QString& store) {
    return os::safeFileName(store.contains('.') ? store : store + ".INI");
}

/// Keeps other running programs from writing the store between our read and our write.
class StoreLock {
public:
    explicit StoreLock(const QString& store)
        : m_lock(os::programFolder() + '/' + fileNameOf(store).toLower() + ".lock") {
        if (!m_lock.tryLock(kLockWaitMs))
            throw Error(errors::kFileAccess, "No se pudo grabar el archivo " + os::programFile(fileNameOf(store)));
    }

private:
    QLockFile m_lock;
};

IniFile open(const QString& store) {
    return IniFile(os::programFile(fileNameOf(store)));
}

} // namespace

QString LeerValor(const QString& archivo, const QString& seccion, const QString& clave, const QString& porDefecto) {
    if (const auto stored = open(archivo).value(seccion, clave))
        return *stored;
    if (const auto builtIn = os::findFile(":/", fileNameOf(archivo)))
        return IniFile(*builtIn).value(seccion, clave).value_or(porDefecto);
    return porDefecto;
}

void GrabarValor(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor) {
    const StoreLock lock(archivo);
    open(archivo).store(seccion, clave, valor);
}

std::optional<QString> readOrCreate(const QString& store, const QString& section, const QString& key,
                                    const std::function<QString()>& make, Making making) {
    if (const auto stored = open(store).value(section, key))
        return *stored;
    const StoreLock lock(store);
    IniFile file = open(store);
    if (const auto stored = file.value(section, key))
        return *stored;
    if (making == Making::OnlyInNewStore && file.exists())
        return std::nullopt;
    QString value = make();
    file.store(section, key, value);
    return value;
}

} // namespace ArchivoIni
