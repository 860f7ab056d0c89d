#include "articles/web/WebCache.h"

#include "app/Settings.h"
#include "articles/web/WebRequest.h"
#include "lookup/ImagesFolder.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSet>
#include <QStandardPaths>

namespace {

QString fileIn(const QString& folder, const QString& name) {
    return Utilidades::RutaConBarra(folder) + os::safeFileName(name);
}

QString pictureFolder(PictureUse use) {
    const QString setting =
        use == PictureUse::NewArticle ? Cfg("PRODUCTINFO_CACHE_IMAGE_DIRECTORY").trimmed() : QString();
    const QString folder = absolutePathOf(setting);
    return !setting.isEmpty() && QFileInfo(folder).isDir() ? folder : CarpetaTemporal();
}

QString pictureName(const QString& barCode, const QString& imageName, PictureUse use) {
    const QString base = imageName.section(u'.', 0, 0);
    // Nameless pictures would otherwise share one file.
    if (isBlank(base))
        return barCode.trimmed() + ".jpg";
    return use == PictureUse::NewArticle ? base + ".jpg" : imageName;
}

} // namespace

QString CarpetaTemporal() {
    if (QString chosen = qEnvironmentVariable("Temp"); !chosen.isEmpty())
        return chosen;
    const QString own = os::programFolder() + "/.temp";
    for (const QString& folder :
         {own, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/faena"}) {
        // For the station's account alone, as everything else that the program makes.
        if (os::makePrivateFolder(folder) && QFileInfo(folder).isWritable())
            return folder;
    }
    throw Error(errors::kFileAccess, "No se pudo crear la carpeta " + own);
}

CachedPicture cachedProductPicture(const ProductService& service, const QString& barCode, const ProductInfo& product,
                                   PictureUse use) {
    const QString file = fileIn(pictureFolder(use), pictureName(barCode, product.ImageName, use));
    if (isOwnFile(file))
        return {.file = file};
    if (const Download download = service.DownloadProductImage(barCode, file); !download)
        return {.ErrMessage = download.ErrMessage};
    return {.file = file};
}

QHash<QString, QString> cachedShopIcons(const ProductService& service, const ProductInfo& product) {
    QSet<QString> shops;
    for (const PrecioReferencia& price : product.PreciosReferencia)
        shops.insert(price.commerce);
    shops.remove({});

    // Icons are an ornament: a slow service costs one time-out, not one for each shop.
    const QDeadlineTimer patience(webTimeout() / 2);
    QHash<QString, QString> icons;
    for (const QString& shop : std::as_const(shops)) {
        const QString file = fileIn(CarpetaTemporal(), shop + "fav-icon.ico");
        if (patience.hasExpired() ? isOwnFile(file) : service.TryGetFavIconCommerce(shop, file))
            icons.insert(shop, file);
    }
    return icons;
}
