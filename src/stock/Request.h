#pragma once

#include "platform/text/Currency.h"
#include "widgets/Periods.h"

#include <optional>

namespace stock {

/// What is counted: half carcasses, quartering pieces or packed boxes.
enum class Goods { Carcasses, Quarters, Boxes };

/// In the order of the option buttons `Opttipo`.
enum class Listing { Balances, Card, ByBuyer, SlaughterByBuyer, WeightClasses, CardByCategory };

/// An empty or missing value lets everything through.
struct Filters {
    DateRange dates;
    std::optional<Currency> lot = {};
    std::optional<Currency> sheet = {};
    std::optional<Currency> year = {};
    QString species = {};
    QString buyer = {};
    QString seller = {};
    QString deliveryNote = {};
    QString zone = {};
    bool frozenOnly = false;
};

/// All that one load needs of its screen, read when it starts.
struct Request {
    Goods goods = Goods::Carcasses;
    Listing listing = Listing::Balances;
    /// Only those that apply to the listing.
    Filters filters = {};
    /// The balances, broken down by sheet, date and buyer too.
    bool detailed = false;
    bool ocultarSinStock = false;
    /// The species of the slaughter-by-buyer sheet.
    bool EsOvino = false;
};

} // namespace stock
