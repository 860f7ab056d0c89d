#pragma once

// The listings: each turns rows that have been read into the rows of a grid that has been laid out for it.

#include "platform/data/Recordset.h"
#include "stock/Request.h"

#include <functional>

class FlexGrid;

namespace stock {

/// Called before each row is written. It stops the listing by throwing, and the rows written so far stay.
using Progress = std::function<void(const Recordset& row)>;

/// The form in which a code is a key: two codes have the same one when the database takes them for equal.
inline QString keyOf(const Value& code) {
    QString text = code.toText();
    while (text.endsWith(u' '))
        text.chop(1);
    return std::move(text).toUpper();
}

/// Names, or days, by the key of a trimmed code.
using Names = QHash<QString, Value>;

/// What the card shows beside its codes. It is read once per code: a year has 200,000 items.
struct CardNames {
    Names buyers;
    Names categories;
    /// By delivery note.
    Names exitDates;
};

/// The stock card: a row per item, totals after each run of one category, and the final totals. The grid keeps the
/// items, and makes their rows as it shows them.
void listCard(FlexGrid& grid, Listing listing, Recordset items, CardNames names, const Progress& progress);

/// The balances by sheet, day, lot, category and buyer, and their total.
void listDetailedBalances(FlexGrid& grid, Recordset& balances, const Progress& progress);

/// The stamp that heads `ListadoEspecial`.
void stampBalances(FlexGrid& grid, const QDateTime& now);
/// The balances by lot and category, in blocks with subtotals. Rows in `weightClasses` add a column per whole kilo.
/// An error in a row is shown, and the operator decides whether the listing goes on.
void ListadoEspecial(FlexGrid& grid, Goods goods, Recordset& balances, Recordset& weightClasses,
                     const Progress& progress);

struct BuyerBalances {
    /// A row per category, and a column of kilos per buyer.
    Recordset crosstab;
    Recordset buyers;
    /// By buyer and category.
    Recordset piecesInStock;
};
/// The matrix of categories by buyers, and its totals.
void listByBuyer(FlexGrid& grid, BuyerBalances& rows, bool ocultarSinStock, const Progress& progress);

/// Lays the grid out for `armaFaenaComprador`.
void inicializaGridFaena(FlexGrid& grid, bool EsOvino);
/// The slaughter-by-buyer sheet: a row per lot with what was `weighed` of it, and the totals of two buyer groups.
void armaFaenaComprador(FlexGrid& grid, bool EsOvino, Recordset& lots, Recordset& weighed, const Progress& progress);

} // namespace stock
