// What the article screen takes from the two services of the master base.

#include "articles/FrmArtAlta.h"
#include "articles/ReferencePrices.h"
#include "articles/images/Pictures.h"
#include "articles/web/ArticleService.h"
#include "articles/web/WebCache.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Utilidades.h"
#include "platform/os/HeldInput.h"
#include "platform/os/Http.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>

namespace {

constexpr auto kAsking = "Consultando Base Maestra...";
constexpr auto kFound = "Encontrado...";

/// What the line says at the end of a lookup, and below it why the product's picture is not shown.
QString withPictureFailure(const QString& outcome, const QString& failure) {
    return failure.isEmpty() ? outcome : outcome + "\r\nNo se pudo descargar la imagen del producto: " + failure;
}

/// Nothing when the service refuses the connection.
std::optional<MasterArticle> askIfListening(const QString& prefix, const QString& barCode) {
    try {
        return askArticleService(prefix, barCode);
    } catch (const Error& error) {
        if (error.number() != os::http::kCannotConnect)
            throw;
        return std::nullopt;
    }
}

} // namespace

/// Asks the older service, and the product service for what that one does not have.
FrmArtAlta::MasterAnswer FrmArtAlta::ObtenerDescMaestra(const QString& barCode) {
    // Nothing that the screen shows of another article, its picture and codes least of all, passes to this one.
    if (showsAnotherProduct(barCode))
        startAfresh(barCode);
    m_offers->clearOffers();
    if (!m_useMasterBase->isChecked()) {
        showStatus("Consultando Base Maestra DESACTIVADA...", Qt::yellow);
        return {};
    }
    const QString prefix = articleServicePrefix();
    if (prefix.isEmpty()) {
        showStatus("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, Configuracion del Sistema, "
                   "Solapa Articulos",
                   Qt::yellow);
        return {};
    }

    MasterAnswer answer{.failed = true};
    runStep(reportedAs("ObtenerDescMaestra"), [&] {
        // The requests and what is made of their answers, whole: nothing typed meanwhile is kept for later.
        const os::HeldInput held;
        showStatus(kAsking, Qt::yellow);
        std::optional<MasterArticle> article;
        {
            const auto noteFailure = qScopeGuard([&] {
                if (!article)
                    showStatus("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS", Qt::yellow);
            });
            article = askIfListening(prefix, barCode);
        }
        if (article)
            answer = showMasterArticle(barCode, *article);
        else
            answer.description = ObtenerDescMaestra2025(barCode, Fill::WholeScreen).description;
    });
    return answer;
}

FrmArtAlta::MasterAnswer FrmArtAlta::showMasterArticle(const QString& barCode, const MasterArticle& article) {
    using enum MasterArticle::Status;
    if (article.status != Found) {
        MasterAnswer answer =
            article.status == Unknown ? ObtenerDescMaestra2025(barCode, Fill::WholeScreen) : MasterAnswer();
        answer.failed |= article.serverFailed;
        showStatus(
            withPictureFailure("Actualmente el codigo informado no existe en la base maestra", answer.pictureFailure),
            Qt::white);
        return answer;
    }
    for (const auto& [field, name] :
         {std::pair{kSection, article.descRubro}, {kBrand, article.descMarca}, {kUnit, article.descUnidad}}) {
        const articles::CodeEntry entry = articles::ElCodigo(field.table.name, name);
        txtfields[field.code].setText(entry.code.trimmed());
        showEntry(field, entry.code, entry.description);
    }
    m_filledFor = barCode;
    showStatus(kFound, Qt::green);
    // The picture and the prices are asked for under "Consultando..."; once they are in, the line says so again. A
    // failure of theirs keeps its own words, but a product service that does not know the article changes nothing.
    if (ObtenerDescMaestra2025(barCode, Fill::PricesAndPicture).unknown)
        showStatus(kFound, Qt::green);
    return {.description = article.descripcion};
}

FrmArtAlta::MasterAnswer FrmArtAlta::ObtenerDescMaestra2025(const QString& barCode, Fill fill) {
    // Another article's values go in any case; what was typed for this one only gives way to an answer.
    if (fill == Fill::WholeScreen && showsAnotherProduct(barCode))
        startAfresh(barCode);
    m_lastBarCodeAsked = barCode;
    // A stored article without a bar code has nothing to be looked up by.
    if (fill != Fill::WholeScreen && barCode.trimmed().isEmpty())
        return {};

    MasterAnswer answer{.failed = true};
    runStep(shownAs("ObtenerDescMaestra2025"), [&] {
        const os::HeldInput held;
        m_offers->clearOffers();
        // Only the prices and the picture asked for: what the line said of the article before holds again at the end.
        QString outcome = m_status->text();
        QColor outcomeColour = m_status->palette().color(QPalette::Window);
        showStatus(kAsking, Qt::yellow);
        const ProductService service = ProductService::configured();
        const ProductReply reply = service.GetProductInfo(barCode);
        answer.failed = !reply.product && !reply.unknownBarCode;
        answer.unknown = reply.unknownBarCode;
        if (!reply.product) {
            showStatus("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n" +
                           reply.ErrMessage,
                       Qt::yellow);
            return;
        }
        if (fill == Fill::WholeScreen) {
            startAfresh(barCode);
            showStatus(kAsking, Qt::yellow);
            showProduct(*reply.product);
            m_filledFor = barCode;
            answer.description = txtfields[Descripcion].text();
            outcome = kFound;
            outcomeColour = Qt::green;
        }
        if (fill != Fill::Prices && m_useMasterBase->isChecked()) {
            const PictureUse use = fill == Fill::WholeScreen ? PictureUse::NewArticle : PictureUse::Reference;
            const CachedPicture cached = cachedProductPicture(service, barCode, *reply.product, use);
            answer.pictureFailure = cached.ErrMessage;
            if (const QImage picture = loadPicture(cached.file); !picture.isNull())
                takePicture(picture, cached.file);
            else if (answer.pictureFailure.isEmpty())
                answer.pictureFailure = invalidPictureError().description();
        }
        showOffers(service, *reply.product);
        showStatus(withPictureFailure(outcome, answer.pictureFailure), outcomeColour);
    });
    return answer;
}

/// Whether the boxes were filled, from the database or by a service, for some other bar code.
bool FrmArtAlta::showsAnotherProduct(const QString& barCode) const {
    if (m_filledFor)
        return !sameCode(*m_filledFor, barCode);
    return !m_loaded.code.isEmpty() && !sameCode(m_loaded.barCode, barCode);
}

void FrmArtAlta::startAfresh(const QString& barCode) {
    inicializa();
    txtfields[Codigo].setText(barCode);
}

void FrmArtAlta::showProduct(const ProductInfo& product) {
    txtfields[Descripcion].setText(product.Description.toUpper());
    for (const auto& [field, name] :
         {std::pair{kBrand, product.DescriptionBrand}, {kUnit, product.DescriptionUnitOfMeasurement}}) {
        TxtDesc[field.description].setText(name.toUpper());
        // Beside a code that was kept from the previous article, the save would rename that code's row.
        if (!isBlank(name))
            txtfields[field.code].clear();
    }
}

void FrmArtAlta::showOffers(const ProductService& service, const ProductInfo& product) {
    const QHash<QString, QString> icons = cachedShopIcons(service, product);
    for (const PrecioReferencia& offer : product.PreciosReferencia)
        m_offers->AddGetPriceListItem(offer, icons.value(offer.commerce));
}
