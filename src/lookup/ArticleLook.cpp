#include "lookup/ArticleLook.h"

#include "app/Settings.h"
#include "platform/forms/Units.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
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
    const QString images = Cfg("RUTAIMAGENES").trimmed();
    const QString size = isBlank(setting.ValorAux) ? "0" : setting.ValorAux.trimmed();
    const QString base = images.startsWith(u'/') ? "/" : os::programFolder();
    return Thumbnails(os::findFile(base, Utilidades::RutaConBarra(images) + os::safeFileName("thumbs" + size)));
}

Thumbnails::Thumbnails(const std::optional<QString>& folder) {
    if (!folder)
        return;
    const QDir files(*folder);
    for (const QString& name : files.entryList(QDir::Files, QDir::Unsorted))
        m_paths.insert(name.toUpper(), files.filePath(name));
}

QPixmap Thumbnails::of(const QString& articleId) {
    const QString name = os::safeFileName(articleId).toUpper() + ".BMP";
    if (m_paths.contains(name) && !m_loaded.contains(name))
        m_loaded.insert(name, QPixmap(m_paths.value(name)));
    return m_loaded.value(name);
}
