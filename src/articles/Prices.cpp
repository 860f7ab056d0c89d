#include "articles/Prices.h"

#include "app/Formats.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

namespace articles {

namespace {

constexpr int kPercent = 100;

double vatFactor(Currency rate) {
    return rate.toDouble() / kPercent + 1;
}

/// The class becomes part of a column's name, so nothing but a class may pass.
QString priceColumn(const QString& setting) {
    const QString priceClass = Cfg(setting).trimmed();
    if (priceClass.isEmpty())
        return "Precio1";
    if (priceClass.size() > 1 || priceClass[0] < u'1' || priceClass[0] > u'8')
        throw Error(errors::kInvalidArgument, "La configuracion " + setting + " debe ser una clase de precio de 1 a 8");
    return "Precio" + priceClass;
}

} // namespace

Currency priceOf(Currency cost, Currency utility, std::optional<Currency> vatRate) {
    const Currency net = cost + Currency::fromDouble((cost * utility).toDouble() / kPercent);
    return vatRate ? Currency::fromDouble(net.toDouble() * vatFactor(*vatRate)) : net;
}

Currency utilityOf(Currency cost, Currency price, std::optional<Currency> vatRate) {
    const Currency net = vatRate ? Currency::fromDouble(price.toDouble() / vatFactor(*vatRate)) : price;
    if (cost == 0 || cost >= net)
        return 0;
    const Currency utility = Currency::fromDouble((net * kPercent).toDouble() / cost.toDouble() - kPercent);
    return Utilidades::ANumero(FmtMoneda(utility));
}

Currency generalVatRate() {
    return Utilidades::ANumero(Cfg("PIVA"));
}

bool isPurchasesProgram() {
    return sameText(os::programName(), u"X_KQ_CPRA");
}

QString saleListSetting() {
    return Cfg("Melv_ListaPR");
}

QString priceListName(const QString& list) {
    return gBase().DatosTabla("X_KR_PRECIOSCAB", list, "Nombre", "IdLista", {.throws = true});
}

QString salePriceColumn() {
    return priceColumn("ClasePrecioVenta");
}

PriceTarget priceTarget(bool retail) {
    PriceTarget target{.saleColumn = salePriceColumn()};
    if (retail)
        target.supplierColumn = priceColumn("ClasePrecioListaProv");
    if (target.supplierColumn == target.saleColumn) {
        throw Error(errors::kInvalidArgument, "ClasePrecioVenta y ClasePrecioListaProv indican la misma columna, " +
                                                  target.saleColumn + ": deben ser clases distintas");
    }
    target.list = storedPriceList();
    return target;
}

QString storedPriceList() {
    const QString list = saleListSetting();
    return isBlank(list) || isPurchasesProgram() ? QString() : Utilidades::FormatoCodigo(list);
}

} // namespace articles
