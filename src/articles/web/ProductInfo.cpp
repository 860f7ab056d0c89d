#include "articles/web/ProductInfo.h"

#include "articles/json/JSON.h"
#include "platform/data/Value.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <limits>

namespace {

using Kind = JsonValue::Kind;

Error badValue(const QString& key) {
    return {errors::kTypeMismatch, "La respuesta del servicio no trae un valor válido en \"" + key + '"'};
}

/// A missing member passes as empty, zero or false; a null does not.
JsonValue scalar(const JsonValue& object, const QString& key) {
    JsonValue value = object[key];
    if (value.kind() == Kind::Null || value.isContainer())
        throw badValue(key);
    return value;
}

Currency number(const JsonValue& object, const QString& key) {
    const JsonValue value = scalar(object, key);
    if (value.kind() == Kind::Number || value.kind() == Kind::Empty)
        return value.number().toCurrency();
    if (const auto written = regional::parseNumber(value.toText()))
        return *written;
    throw badValue(key);
}

bool flag(const JsonValue& object, const QString& key) {
    const QString text = scalar(object, key).toText();
    if (sameText(text, u"true") || sameText(text, u"false"))
        return sameText(text, u"true");
    return number(object, key) != 0;
}

/// The text begins with year, month and day; the time after them is dropped.
QDate date(const JsonValue& object, const QString& key) {
    const QString text = scalar(object, key).toText();
    const QDate day(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!day.isValid())
        throw badValue(key);
    return day;
}

PrecioReferencia readPrice(const JsonValue& price) {
    return {.priceDate = date(price, "priceDate"),
            .commerce = scalar(price, "commerce").toText(),
            .currentPrice = number(price, "currentPrice"),
            .isAvailable = flag(price, "isAvailable"),
            .availableQuantity = Value(number(price, "availableQuantity")).toInt(),
            .url = scalar(price, "url").toText()};
}

ProductInfo readProduct(const JsonValue& data) {
    ProductInfo product{.Description = scalar(data, "description").toText(),
                        .ImageLinkToDownload = data["imageLinkToDownload"].toText(),
                        .ImageName = data["imageName"].toText(),
                        .DescriptionBrand = data["descriptionBrand"].toText(),
                        .DescriptionUnitOfMeasurement = data["descriptionUnitOfMeasurement"].toText(),
                        .PreciosReferencia = {}};
    const JsonValue prices = data["prices"];
    if (prices.kind() != Kind::Collection)
        throw badValue("prices");
    if (prices.count() > std::numeric_limits<qint16>::max())
        throw overflowError();
    for (const JsonValue& price : prices)
        product.PreciosReferencia.push_back(readPrice(price));
    return product;
}

ProductReply readError(const QString& text) {
    const auto root = ParseJsonText(text).root;
    const QString message = root ? (*root)["error"]["message"].toText() : QString();
    if (sameText(message, u"BARCODE NOT FOUND"))
        return {.ErrMessage = "No se ha encontrado el CODIGO de BARRAS en nuestro web service", .unknownBarCode = true};
    return {.ErrMessage = isBlank(message) ? text : message};
}

} // namespace

ProductReply readProductReply(const QString& text) {
    if (text.contains(u"{\"data\":", Qt::CaseInsensitive)) {
        const auto root = ParseJsonText(text).root;
        if (!root)
            return {.ErrMessage = "Error parsing JSON"};
        return {.product = readProduct((*root)["data"])};
    }
    return text.contains(u"{\"error\":", Qt::CaseInsensitive) ? readError(text) : ProductReply{.ErrMessage = text};
}
