#pragma once

// The columns of the listings. Each layout has fixed column numbers; a column that a variant lacks has no width.

#include "stock/Request.h"

#include <QColor>

class FlexGrid;

namespace stock {

/// The stock card and the detailed balances.
namespace wide {
enum Column {
    Sheet = 1,
    Lot,
    Year,
    Buyer,
    Name,
    Category,
    Description,
    Carcass,
    Halves,
    Kilos,
    Packages,
    Date,
    DeliveryNote,
    ExitDate,
    Zone,
    KilosOut,
    KilosInStore,
    Frozen,
    Count
};
} // namespace wide

inline constexpr QColor kDispatchedColour(255, 0, 0);
inline constexpr QColor kInStoreColour(0, 255, 0);
inline constexpr QColor kShadeColour(224, 224, 224);

/// A column's heading and its width in twips.
struct Heading {
    /// The column keeps the width that it had.
    static constexpr int kKeep = -1;

    QString text = {};
    int width = kKeep;
    /// Its cells are codes, which an export keeps as texts.
    bool codes = false;
};

/// Empties the grid down to these headings and one blank row.
void layOut(FlexGrid& grid, const std::vector<Heading>& headings);

/// `layOut` for any listing but the slaughter-by-buyer sheet.
void inicializaGridSTK(FlexGrid& grid, const Request& request);

/// Widens a column that is shown until none of its texts is cut.
void widenToFit(FlexGrid& grid, int col);

} // namespace stock
