#include "lookup/ArticleLook.h"

#include "app/Settings.h"
#include "lookup/ImagesFolder.h"
#include "platform/forms/Units.h"
#include "platform/os/Files.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <QDir>

namespace {

/// In the order of the settings that hold their colours.
enum class StockLevel { NoReorderPoint, Enough, Short, Other };

StockLevel levelOf(Currency stock, Currency reorderPoint) {
    if (reorderPoint == 0 && stock > 0)
        return StockLevel::NoReorderPoint;
    if (reorderPoint > 0 && stock != reorderPoint)
        return stock > reorderPoint ? StockLevel::Enough : StockLevel::Short;
    return StockLevel::Other;
}

} // namespace

QColor stockColour(const LookupSettings& settings, Currency stock, Currency reorderPoint) {
    const auto number = regional::parseInteger(settings.StkNivel.value(static_cast<int>(levelOf(stock, reorderPoint))));
    return number ? forms::colour(*number) : QColor();
}

std::optional<Thumbnails> Thumbnails::ifEnabled() {
    const Setting setting = readSetting("ConsultaArticuloConImagen");
    if (!sameText(setting.Valor, u"SI"))
        return std::nullopt;
    const QString size = isBlank(setting.ValorAux) ? "0" : setting.ValorAux.trimmed();
    return Thumbnails(ImagesFolder::configured().thumbnails(size));
}

Thumbnails::Thumbnails(const QString& folder) {
    const QDir files(folder);
    for (const QString& name : files.entryList(QDir::Files, QDir::Unsorted))
        m_paths.insert(name.toUpper(), files.filePath(name));
}

QPixmap Thumbnails::of(const QString& articleId) {
    const QString name = ImagesFolder::thumbnailName(articleId).toUpper();
    if (m_paths.contains(name) && !m_loaded.contains(name)) {
        QPixmap picture;
        try {
            picture.loadFromData(os::readFile(m_paths.value(name)));
        } catch (const Error&) {
            // A thumbnail that cannot be read is left out, as one that is not a picture is.
        }
        m_loaded.insert(name, picture);
    }
    return m_loaded.value(name);
}
