#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Sale price and utility from one another, and the settings that say where a price is stored.

#include "platform/text/Currency.h"

namespace articles {

/// `utility` percent over the cost, plus VAT where a `vatRate` applies. Throws when it is too large.
Currency priceOf(Currency cost, Currency utility, std::optional<Currency> vatRate);
/// The markup of the price without VAT, in percent, to the configured decimals; 0 unless that price is above the cost.
Currency utilityOf(Currency cost, Currency price, std::optional<Currency> vatRate);

/// The setting "PIVA".
Currency generalVatRate();

/// Under the name of the suite's purchases program the screen works on no price list.
bool isPurchasesProgram();
/// The sale list's setting, as it stands.
QString saleListSetting();
QString priceListName(const QString& list);

/// The column of the sale price class. Throws when the setting names no class.
QString salePriceColumn();

/// Where a save puts the prices.
struct PriceTarget {
    QString saleColumn = {};
    /// The supplier-list class, which takes the cost; empty outside retail mode.
    QString supplierColumn = {};
    /// As it is stored; empty for no list.
    QString list = {};
};

/// Throws, with a text for the operator, when the settings name no class or the same one twice.
PriceTarget priceTarget(bool retail);
/// The list that prices are written for, as it is stored; empty for none.
QString storedPriceList();

} // namespace articles
