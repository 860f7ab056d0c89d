// The slaughter-by-buyer sheet: the lots, what was weighed of each category, and the totals of the buyer groups.

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "stock/GridLayouts.h"
#include "stock/Listings.h"

#include <array>
#include <map>

namespace stock {
namespace {

enum Column { Date = 1, Lot, Year, Buyer, Guide, Heads, LiveKilos, Yield, MeatKilos, ForSlaughter, FirstCategory };

/// The one buyer of the first group.
constexpr auto kBelmor = "027430";
constexpr Currency kUsualYield = Currency::fromUnits(5300);

struct Category {
    const char* code;
    const char* summaryLabel;
    bool ovine;
    /// Of its heads; its kilos are in the next one.
    int column;
};

/// In the order of the summary.
constexpr std::array kCategories = std::to_array<Category>({
    {"NO", "NOV", false, 11},
    {"VQ", "VQ", false, 13},
    {"NT", "NT", false, 15},
    {"VA", "VC", false, 17},
    {"TM", "TM", false, 19},
    {"TH", "TH", false, 21},
    {"TO", "TO", false, 23},
    {"BY", "BY", false, 25},
    {"MEJ", "MEJ", false, 27},
    {"CP", "CP", true, 11},
    {"CR", "CR", true, 15},
    {"CO", "CO", true, 13},
    {"BR", "BR", true, 17},
    {"OV", "OV", true, 19},
});

struct Tally {
    qint64 heads = 0;
    Currency kilos;

    Tally& operator+=(const Tally& other) {
        heads += other.heads;
        kilos += other.kilos;
        return *this;
    }
};
using TallyByCategory = std::map<const Category*, Tally>;
/// A lot's number and its sheet's.
using LotKey = std::pair<qint64, qint64>;

struct GroupTotals {
    TallyByCategory belmor;
    TallyByCategory others;
};

QString kilosText(Currency kilos) {
    return FmtMoneda(kilos, 2);
}

/// A code that is not among the categories counts nowhere.
std::map<LotKey, TallyByCategory> tallyByLot(Recordset& weighed) {
    QHash<QString, const Category*> categories;
    for (const Category& category : kCategories)
        categories.insert(category.code, &category);
    std::map<LotKey, TallyByCategory> lots;
    for (const Recordset& row : weighed) {
        if (const Category* category = categories.value(keyOf(row["Categoria"]).trimmed())) {
            lots[{row["IdTropa"].toInteger(), row["IdPlanilla"].toInteger()}][category] +=
                {row["Cantidad"].toInteger(), row["KgD"].toCurrency() + row["KgI"].toCurrency()};
        }
    }
    return lots;
}

void writeLot(FlexGrid& grid, int row, const Recordset& lot) {
    constexpr std::pair<Column, const char*> kTexts[] = {
        {Lot, "IdTropa"}, {Year, "Anio"}, {Buyer, "Nombre"}, {Guide, "NroGuia"}};
    for (const auto& [column, field] : kTexts)
        grid.setTextMatrix(row, column, lot[field].toText().trimmed());
    const Currency liveKilos = lot["KgVivos"].toCurrency();
    grid.setTextMatrix(row, LiveKilos, kilosText(liveKilos));
    grid.setTextMatrix(row, Yield, kilosText(liveKilos * kUsualYield));
}

void armaCeldasCategoria(FlexGrid& grid, int row, bool EsOvino, const TallyByCategory& weighed) {
    Tally lot;
    for (const auto& [category, tally] : weighed) {
        lot += tally;
        // A lot may hold both species, and the sheet has columns for one.
        if (category->ovine == EsOvino) {
            grid.setTextMatrix(row, category->column, QString::number(tally.heads));
            grid.setTextMatrix(row, category->column + 1, kilosText(tally.kilos));
        }
    }
    grid.setTextMatrix(row, Heads, QString::number(lot.heads));
    grid.setTextMatrix(row, MeatKilos, kilosText(lot.kilos));
}

void sumarTotales(TallyByCategory& group, const TallyByCategory& weighed) {
    for (const auto& [category, tally] : weighed)
        group[category] += tally;
}

/// The heads and the kilos of one band of the summary.
using Band = std::array<QString, 2>;

/// Each band is three columns of one colour: the first group, the other buyers, and both.
void addSummaryRow(FlexGrid& grid, const QString& label, std::initializer_list<Band> bands) {
    constexpr std::array kColours{forms::colour(0x00FFFF), forms::colour(0xFFC0C0), forms::colour(0xC0FFC0)};
    constexpr int kFirstColumn = 2;
    constexpr int kBandColumns = 3;
    QStringList cells{"", label};
    for (const auto& [heads, kilos] : bands)
        cells << heads << kilos << "";
    const int row = grid.addRow(cells);
    for (int col = kFirstColumn; col < cells.size(); ++col)
        grid.setCellBackColor(row, col, kColours.at(static_cast<size_t>((col - kFirstColumn) / kBandColumns)));
}

void armaResumenGrupos(FlexGrid& grid, bool EsOvino, GroupTotals& totals) {
    const auto band = [](const Tally& tally) {
        return Band{tally.heads > 0 ? QString::number(tally.heads) : QString(), kilosText(tally.kilos)};
    };
    grid.addRow();
    addSummaryRow(grid, {}, {{"", "BELMOR"}, {"", "CARNICEROS"}, {"", "TOTAL"}});
    addSummaryRow(grid, {}, {{"CAB", "KC"}, {"CAB", "KC"}});
    Tally all;
    for (const Category& category : kCategories) {
        if (category.ovine != EsOvino)
            continue;
        Tally both = totals.belmor[&category];
        both += totals.others[&category];
        addSummaryRow(grid, category.summaryLabel,
                      {band(totals.belmor[&category]),
                       band(totals.others[&category]),
                       {QString::number(both.heads), kilosText(both.kilos)}});
        // Rounded, so that the last row adds up what the lines show.
        all += {both.heads, both.kilos.rounded(2)};
    }
    grid.addRow();
    const int row = grid.addRow();
    grid.setTextMatrix(row, Yield, QString::number(all.heads));
    grid.setTextMatrix(row, MeatKilos, kilosText(all.kilos));
}

} // namespace

void inicializaGridFaena(FlexGrid& grid, bool EsOvino) {
    constexpr bool kCode = true;
    std::vector<Heading> headings{{"", 50},           {"FECHA", 1000},     {"TROPA", 900},
                                  {"AÑO", 900},       {"COMPRADOR", 2500}, {"N GUIA", 800, kCode},
                                  {"CAB", 800},       {"KG VIVOS", 1100},  {"53%", 1100},
                                  {"KG CARNE", 1100}, {"P/FAENA", 900}};
    for (const Category& category : kCategories) {
        if (category.ovine != EsOvino)
            continue;
        const auto column = static_cast<size_t>(category.column);
        headings.resize(std::max(headings.size(), column + 2));
        headings[column] = {category.code, category.column == FirstCategory ? 700 : 500};
        headings[column + 1] = {"KGS", 700};
    }
    headings.push_back({"", EsOvino ? Heading::kKeep : 0});
    layOut(grid, headings);
}

void armaFaenaComprador(FlexGrid& grid, bool EsOvino, Recordset& lots, Recordset& weighed, const Progress& progress) {
    std::map<LotKey, TallyByCategory> tallies = tallyByLot(weighed);
    GroupTotals totals;
    QDate previousDay;
    for (const Recordset& lot : lots) {
        progress(lot);
        const int row = grid.addRow() - 1;
        if (const QDate day = lot["FechaHoraAlta"].toDate(); day != std::exchange(previousDay, day))
            grid.setTextMatrix(row, Date, regional::formatDate(day));
        writeLot(grid, row, lot);
        const TallyByCategory& tally = tallies[{lot["IdTropa"].toInteger(), lot["IdPlanillaMatanza"].toInteger()}];
        armaCeldasCategoria(grid, row, EsOvino, tally);
        sumarTotales(lot["Comprador"].toText().trimmed() == kBelmor ? totals.belmor : totals.others, tally);
        grid.setRowBackColor(row + 1, row % 2 == 0 ? kShadeColour : QColor(Qt::white));
    }
    armaResumenGrupos(grid, EsOvino, totals);
    for (int col = Date; col < grid.Cols(); ++col)
        widenToFit(grid, col);
}

} // namespace stock
