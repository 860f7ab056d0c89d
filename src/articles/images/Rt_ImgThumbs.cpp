#include "articles/images/Rt_ImgThumbs.h"

#include "articles/images/Pictures.h"
#include "platform/forms/Step.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/ReservedFiles.h"
#include "platform/text/Codes.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

#include <array>

namespace {

struct ThumbnailSize {
    const char* name;
    QSize box;
};

/// Smallest first.
constexpr std::array<ThumbnailSize, 5> kThumbnailSizes{
    {{"0", {20, 24}}, {"1", {60, 80}}, {"2", {100, 120}}, {"3", {200, 240}}, {"4", {300, 360}}}};

/// For the station's account alone, as every other folder that the program makes. A failure shows when a file is
/// written there.
void CrearCarpeta(const QString& folder) {
    // A drive or a share that this system cannot open would be made under the working folder.
    if (QDir::isAbsolutePath(folder))
        os::makePrivateFolder(folder);
}

/// A bitmap file has no transparency: what is see-through becomes white rather than black.
void saveBitmap(const QImage& picture, const QString& path) {
    if (picture.isNull())
        throw invalidPictureError();
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(opaque.rect(), picture);
    QBuffer bytes;
    if (!opaque.save(&bytes, "BMP"))
        throw invalidPictureError();
    os::replaceFile(path, bytes.data());
}

void writeThumbnails(const ImagesFolder& folder, const QImage& picture, const QString& articleCode) {
    for (const ThumbnailSize& size : kThumbnailSizes) {
        const QString thumbnails = folder.thumbnails(size.name);
        CrearCarpeta(thumbnails);
        ignoringErrors("writeThumbnails", [&] {
            saveBitmap(scaledToFit(picture, size.box), thumbnails + ImagesFolder::thumbnailName(articleCode));
        });
    }
}

bool isSameFile(const QString& first, const QString& second) {
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return first == second || (!canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath());
}

void removeFile(const QString& folder, const QString& name) {
    if (const auto path = os::findFile(folder, name))
        QFile::remove(*path);
}

QString findIn(const QString& folder, const QString& articleCode) {
    for (const char* extension : {"bmp", "jpg"}) {
        const auto path = os::findFile(folder, ImagesFolder::pictureName(articleCode, extension));
        if (path && ExisteArchivo(*path))
            return *path;
    }
    return {};
}

} // namespace

QString ResolverRutaImagenes(const QString& path) {
    constexpr int kShortest = 3;
    if (path.size() < kShortest)
        return {};
    const bool isFile = path.indexOf(u'.', 1) > 0;
    return isFile ? absolutePathOf(path) : ImagesFolder(path).path();
}

QString NormalizarNombreImagen(const QString& name) {
    if (name.endsWith(u".jpeg"))
        return name.chopped(5).replace(u'.', u'_');
    const QString ending = name.right(4);
    const QString extension = QStringList{".bmp", ".jpg", ".png", ".gif"}.contains(ending) ? ending : QString();
    return name.chopped(extension.size()).replace(u'.', u'_') + extension;
}

std::optional<QString> GuardarImagenConMiniaturas(const ImagesFolder& folder, const QString& source,
                                                  const QString& articleCode, int number, StoredExtension extension) {
    const QString from = absolutePathOf(source.trimmed());
    const QString name = ImagesFolder::pictureName(
        articleCode, extension == StoredExtension::Jpg ? "jpg" : QFileInfo(from).suffix(), number);
    const QString to = absolutePathOf(folder.path() + name);

    CrearCarpeta(folder.path());
    // A picture already in place is not copied, but a database's file is never one. A copy's thumbnails come from the
    // bytes that were copied, since another program may put something else at either name meanwhile.
    std::optional<QImage> picture;
    if (isSameFile(from, to)) {
        if (!os::isReservedFile(from))
            picture = loadPicture(to);
    } else {
        try {
            const QByteArray bytes = os::readFile(from);
            os::replaceFile(to, bytes);
            picture = decodePicture(bytes);
        } catch (const Error&) {
        }
    }
    if (!picture) {
        showMessage("No se pudo cargar la imagen " + source + "\r\nen " + folder.recordedPath(name), Icon::None);
        return std::nullopt;
    }
    writeThumbnails(folder, *picture, articleCode);
    return folder.recordedPath(name);
}

void BorrarImagenes(const ImagesFolder& folder, const QString& articleCode, int number) {
    for (const char* extension : {"jpg", "jpeg", "bmp", "gif", "png"})
        removeFile(folder.path(), ImagesFolder::pictureName(articleCode, extension, number));
    for (const ThumbnailSize& size : kThumbnailSizes)
        removeFile(folder.thumbnails(size.name), ImagesFolder::thumbnailName(articleCode));
}

QString findThumbnail(const ImagesFolder& folder, const QString& articleCode) {
    return findIn(folder.thumbnails(kThumbnailSizes.back().name), articleCode);
}

QString findPicture(const ImagesFolder& folder, const QString& articleCode) {
    return findIn(folder.path(), articleCode);
}

QString savePastedPicture(const ImagesFolder& folder, const QImage& picture, const QString& articleCode) {
    QString path =
        folder.path() + ImagesFolder::pictureName("TMP_" + NormalizarNombreImagen(articleCode.trimmed()), "jpg");
    CrearCarpeta(folder.path());
    saveBitmap(picture, path);
    return path;
}
