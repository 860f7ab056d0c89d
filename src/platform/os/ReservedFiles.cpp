#include "platform/os/ReservedFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace os {
namespace {

std::optional<FileIdentity> identityAt(const QString& path, bool followLinks) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? stat(name.constData(), &status) : lstat(name.constData(), &status)) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

/// A name in a folder, the folder known by its identity: the same place by every path to that folder.
struct Place {
    FileIdentity folder;
    QString name;
    bool operator==(const Place&) const = default;
};

std::optional<Place> placeOf(const QString& path) {
    const QFileInfo file(path);
    const auto folder = identityAt(file.absolutePath(), true);
    if (!folder || file.fileName().isEmpty())
        return std::nullopt;
    return Place{*folder, file.fileName()};
}

struct Reservation {
    std::optional<FileIdentity> file;
    /// The paths by which the file's companions are found: with the file's own name as it was given, and with its
    /// links resolved, as SQLite names its journals.
    std::vector<QString> companions;
    /// Where the file and its companions lie, by each of those names.
    std::vector<Place> places;
};

struct Registry {
    std::mutex mutex;
    quint64 lastKey = 0;
    std::map<quint64, Reservation> reservations;
};

/// Never destroyed: a connection held by another static object ends its reservation after this file's statics are
/// gone.
Registry& registry() {
    static auto* const reserved = new Registry;
    return *reserved;
}

bool isReserved(const std::optional<FileIdentity>& file) {
    if (!file)
        return false;
    Registry& reserved = registry();
    const std::scoped_lock lock(reserved.mutex);
    for (const auto& [key, reservation] : reserved.reservations) {
        if (reservation.file == *file)
            return true;
        // A companion is looked at now: it comes and goes while its owner has the file open.
        for (const QString& companion : reservation.companions) {
            if (identityAt(companion, true) == file)
                return true;
        }
    }
    return false;
}

bool isReservedPlace(const std::optional<Place>& place) {
    if (!place)
        return false;
    Registry& reserved = registry();
    const std::scoped_lock lock(reserved.mutex);
    for (const auto& [key, reservation] : reserved.reservations) {
        if (std::ranges::find(reservation.places, *place) != reservation.places.end())
            return true;
    }
    return false;
}

} // namespace

std::optional<FileIdentity> identityOf(const QString& path) {
    return identityAt(path, true);
}

ReservedFile::ReservedFile(const QString& path, const QStringList& companionEndings) {
    Reservation reservation{identityOf(path), {}, {}};
    const QFileInfo file(path);
    QStringList names{file.absoluteFilePath()};
    if (const QString resolved = file.canonicalFilePath(); !resolved.isEmpty() && resolved != names.front())
        names << resolved;
    for (const QString& name : names) {
        if (const auto place = placeOf(name))
            reservation.places.push_back(*place);
        for (const QString& ending : companionEndings) {
            reservation.companions.push_back(name + ending);
            if (const auto place = placeOf(name + ending))
                reservation.places.push_back(*place);
        }
    }
    Registry& reserved = registry();
    const std::scoped_lock lock(reserved.mutex);
    m_key = ++reserved.lastKey;
    reserved.reservations.emplace(m_key, std::move(reservation));
}

ReservedFile::~ReservedFile() {
    Registry& reserved = registry();
    const std::scoped_lock lock(reserved.mutex);
    reserved.reservations.erase(m_key);
}

bool isReservedFile(const QString& path) {
    return isReserved(identityOf(path));
}

bool isReservedFile(const FileIdentity& file) {
    return isReserved(file);
}

bool isReservedPlace(const FileIdentity& folder, const QString& name) {
    return isReservedPlace(Place{folder, name});
}

} // namespace os
