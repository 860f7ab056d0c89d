#pragma once

// The summary rows under a page.

#include <QString>

class FlexGrid;

/// Formats the amounts under `headings` (separated by commas) and appends a yellow row with their sums. Headings that
/// the grid lacks are passed over.
void addPageTotals(FlexGrid& grid, const QString& headings);

/// The row that combines some cells of the grid's last row into one result, such as a balance.
struct FinalTotal {
    /// The headings of the operands, separated by commas. They are taken in the grid's column order.
    QString gCamposSum = {};
    /// "+", "-", "*" or "/"; any other text leaves the first operand.
    QString gOperacion = "+";
    /// The heading over the result; empty for the grid's column 2.
    QString gColumnaTotalF = {};
    QString gLeyendaTot = "Saldo";
    /// Red in the low byte.
    int gColorTot = kCyan;
    /// Colours the whole row, not only the result and its legend.
    bool gPintarFila = false;

    static constexpr int kCyan = 0xFFFF00;
};

/// Appends that row. Members of `total` that are empty get their defaults, and an empty `gCamposSum` stands for
/// `pageTotals`, or else "Importe". Throws, leaving the grid as it was, when a column is missing or a divisor is 0.
void addFinalTotal(FlexGrid& grid, FinalTotal& total, const QString& pageTotals);
