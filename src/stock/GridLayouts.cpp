#include "stock/GridLayouts.h"

#include "platform/forms/FlexGrid.h"

namespace stock {
namespace {

constexpr int kKeep = Heading::kKeep;
const Heading kMargin{"", 10};

struct WideColumn {
    const char* heading;
    int carcassCard;
    int packingCard;
    int carcassBalance;
    int packingBalance;
    bool codes = false;
};

constexpr bool kCodes = true;

constexpr WideColumn kWideColumns[] = {
    {"IDPLANILLA", 1200, 1200, 1200, 1200},
    {"IDTROPA", 1200, 1200, 1200, 1200},
    {"AÑO", 1200, 0, 1200, 0},
    {"COMPRADOR", 1400, 0, 1400, 0, kCodes},
    {"NOMBRE", 2800, 2800, 2800, 2800},
    {"CATEGORIA", 1200, 1200, 1200, 1200, kCodes},
    {"DESCRIPCION", 1800, 3000, 1800, 3000},
    {"GARRON", 1000, 0, 0, 0},
    {"1/2 RES", 800, 0, 0, 0},
    {"KG", 1200, 1200, 1200, 1200},
    {"BULTOS", 0, 0, 1200, 1200},
    {"FECHA", 1200, 1200, 1200, 1200},
    {"REMITO", 1600, 1600, 0, 0, kCodes},
    {"FH SALIDA", 1200, 1200, 0, 0},
    {"ZONA", 1100, 0, kKeep, kKeep, kCodes},
    {"SALIDA", 900, 900, 0, 0},
    {"CAMARA", 900, 0, 0, 0},
    {"CONGELADO", 1000, 1000, 1000, 1000},
};

std::vector<Heading> wideLayout(Goods goods, bool balances) {
    const bool carcasses = goods == Goods::Carcasses;
    const auto width = balances ? (carcasses ? &WideColumn::carcassBalance : &WideColumn::packingBalance)
                                : (carcasses ? &WideColumn::carcassCard : &WideColumn::packingCard);
    std::vector headings{kMargin};
    for (const WideColumn& column : kWideColumns)
        headings.push_back({column.*width == kKeep ? "" : column.heading, column.*width, column.codes});
    if (!carcasses)
        headings[wide::Name].text = "TOTALES";
    return headings;
}

std::vector<Heading> shortLayout(Goods goods) {
    const bool boxes = goods == Goods::Boxes;
    if (goods == Goods::Carcasses)
        return {kMargin,      {"IDTROPA", 1200}, {"CATEGORIA", 1200, kCodes},
                {"KG", 1200}, {"BULTOS", 1200},  {"Congelado", 1000}};
    return {kMargin,
            {"IDTROPA", 1200},
            {"CATEGORIA", 5500, kCodes},
            {"KG", 1200},
            {"BULTOS", 1200},
            {"Piezas", boxes ? 1200 : 0},
            {"Congelado", 1000},
            boxes ? Heading{"Fecha", 1200} : Heading{}};
}

} // namespace

void layOut(FlexGrid& grid, const std::vector<Heading>& headings) {
    grid.setRows(2);
    grid.Clear();
    grid.setCols(static_cast<int>(headings.size()));
    for (int col = 0; const Heading& heading : headings) {
        grid.setTextMatrix(0, col, heading.text);
        grid.setColAlignment(col, {});
        grid.setCodeColumn(col, heading.codes);
        if (heading.width != kKeep)
            grid.setColWidth(col, heading.width);
        ++col;
    }
    grid.setCurrentCell(1, 1);
}

void inicializaGridSTK(FlexGrid& grid, const Request& request) {
    const bool balances = request.listing == Listing::Balances || request.listing == Listing::WeightClasses;
    layOut(grid, balances && !request.detailed ? shortLayout(request.goods) : wideLayout(request.goods, balances));
}

void widenToFit(FlexGrid& grid, int col) {
    const int width = grid.ColWidth(col);
    if (width <= FlexGrid::kHiddenColWidth)
        return;
    grid.fitColumn(col);
    grid.setColWidth(col, std::max(width, grid.ColWidth(col)));
}

} // namespace stock
