// The two listings of the wide layout: the stock card and the detailed balances.

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/text/Codes.h"
#include "stock/GridLayouts.h"
#include "stock/Listings.h"

namespace stock {
namespace {

using regional::formatNumber;

/// The fields that are shown as they come. Each listing's statement returns only those that it has.
constexpr std::pair<const char*, wide::Column> kShownFields[] = {
    {"IdPlanilla", wide::Sheet},
    {"IdTropa", wide::Lot},
    {"Anio", wide::Year},
    {"Comprador", wide::Buyer},
    {"Nombre", wide::Name},
    {"Categoria", wide::Category},
    {"Descripcion", wide::Description},
    {"Garron", wide::Carcass},
    {"Kg", wide::Kilos},
    {"Bultos", wide::Packages},
    {"Fecha", wide::Date},
    {"NroRemito", wide::DeliveryNote},
    {"Zona", wide::Zone},
    {"Congelado", wide::Frozen},
};

/// Reads the fields of a result's rows into the cells of a grid row.
class RowReader {
public:
    explicit RowReader(const Recordset& rows) {
        for (const auto& [name, column] : kShownFields) {
            if (const std::optional<int> position = rows.findField(name))
                m_sources.push_back({*position, column});
        }
    }

    /// The same list each time; cells that no field fills keep what the caller wrote.
    QStringList& read(const Recordset& row) {
        for (Source& source : m_sources) {
            // Most cells repeat the one above, and comparing costs less than formatting.
            Value value = row[source.position];
            if (value == source.last)
                continue;
            m_cells[source.column] = source.column == wide::Buyer ? value.toText().trimmed() : value.toText();
            source.last = std::move(value);
        }
        return m_cells;
    }

private:
    struct Source {
        int position;
        wide::Column column;
        Value last = {};
    };

    std::vector<Source> m_sources;
    QStringList m_cells = QStringList(wide::Count);
};

struct Sums {
    Currency KgEntradas;
    Currency KgSalidas;
    qint64 CantEntradas = 0;
    qint64 CantSalidas = 0;

    Currency kilosLeft() const { return KgEntradas - KgSalidas; }
    qint64 countLeft() const { return CantEntradas - CantSalidas; }
    void add(const Sums& other) {
        KgEntradas += other.KgEntradas;
        KgSalidas += other.KgSalidas;
        CantEntradas += other.CantEntradas;
        CantSalidas += other.CantSalidas;
    }
};

void writeBold(FlexGrid& grid, int row, int col, const QString& text) {
    grid.setTextMatrix(row, col, text);
    grid.setCellFontBold(row, col);
}

int addTotal(FlexGrid& grid, const QString& label, qint64 count, const QString& kilos) {
    const int row = grid.addRow();
    writeBold(grid, row, wide::Name, label);
    grid.setTextMatrix(row, wide::Halves, QString::number(count));
    writeBold(grid, row, wide::Kilos, kilos);
    return row;
}

void armaTotalesCategoria(FlexGrid& grid, const Sums& run) {
    const int subtotal = grid.addRow();
    grid.setRowBackColor(subtotal, kShadeColour);
    writeBold(grid, subtotal, wide::Kilos, formatNumber(run.KgEntradas));
    writeBold(grid, subtotal, wide::KilosInStore, formatNumber(run.kilosLeft()));
    addTotal(grid, "TOTAL ENTRADAS", run.CantEntradas, formatNumber(run.KgEntradas));
    addTotal(grid, "TOTAL SALIDAS", -run.CantSalidas, formatNumber(-run.KgSalidas));
    addTotal(grid, "TOTAL SALDO", run.countLeft(), formatNumber(run.kilosLeft()));
    grid.addRow();
}

void addFinalBalance(FlexGrid& grid, const Sums& all, qint64 packages) {
    const int row = addTotal(grid, "*** TOTAL FINAL  ***", all.countLeft(),
                             FmtMoneda(all.kilosLeft(), 2, regional::Grouping::Thousands));
    grid.setTextMatrix(row, wide::Packages, QString::number(packages));
}

/// Completes the `cells` of an item of `kilos`, of which `kilosOut` have left, and appends them.
void addItem(FlexGrid& grid, QStringList& cells, Currency kilos, Currency kilosOut) {
    const auto share = [&](Currency part) {
        return part == kilos ? cells[wide::Kilos] : part == 0 ? QString() : formatNumber(part);
    };
    cells[wide::Halves] = QStringLiteral("1");
    cells[wide::KilosOut] = share(kilosOut);
    cells[wide::KilosInStore] = share(kilos - kilosOut);
    const int row = grid.addRow(cells);
    if (kilosOut != kilos)
        grid.setCellBackColor(row, wide::KilosInStore, kInStoreColour);
    if (kilosOut != 0)
        grid.setCellBackColor(row, wide::KilosOut, kDispatchedColour);
}

} // namespace

void listCard(FlexGrid& grid, Listing listing, Recordset& items, const ExitDates& exitDates, const Progress& progress) {
    if (items.Eof())
        return;
    // By category, a row stands for many items, some of which may have left; and all rows are one run.
    const bool byCategory = listing == Listing::CardByCategory;
    const int kilosField = items.indexOf("Kg");
    const int kilosOutField = byCategory ? items.indexOf("KgSalidas") : kilosField;
    RowReader reader(items);
    QString ultimaCategoria;
    Sums run;
    Sums all;
    const auto closeRun = [&] {
        armaTotalesCategoria(grid, run);
        all.add(std::exchange(run, {}));
    };

    grid.setRows(1);
    for (const Recordset& item : items) {
        progress(item);
        QStringList& cells = reader.read(item);
        if (!byCategory && run.CantEntradas > 0 && !sameCode(cells[wide::Category], ultimaCategoria))
            closeRun();
        ultimaCategoria = cells[wide::Category];

        const bool left = !cells[wide::DeliveryNote].isEmpty();
        const Currency kilos = item[kilosField].toCurrency();
        const Currency kilosOut = left ? item[kilosOutField].toCurrency() : 0;
        cells[wide::ExitDate] = exitDates.value(keyOf(cells[wide::DeliveryNote].trimmed()));
        addItem(grid, cells, kilos, kilosOut);
        run.add({kilos, kilosOut, 1, left ? 1 : 0});
    }
    closeRun();
    addTotal(grid, "*** TOTAL FINAL ENTRADAS ***", all.CantEntradas, formatNumber(all.KgEntradas));
    addTotal(grid, "*** TOTAL FINAL SALIDAS ***", -all.CantSalidas, formatNumber(-all.KgSalidas));
    addFinalBalance(grid, all, 0);
}

void listDetailedBalances(FlexGrid& grid, Recordset& balances, const Progress& progress) {
    if (balances.Eof())
        return;
    const int kilosField = balances.indexOf("Kg");
    const int packagesField = balances.indexOf("Bultos");
    RowReader reader(balances);
    Sums all;
    qint64 TotBultos = 0;

    grid.setRows(1);
    for (const Recordset& balance : balances) {
        progress(balance);
        grid.addRow(reader.read(balance));
        all.KgEntradas += balance[kilosField].toCurrency();
        ++all.CantEntradas;
        TotBultos += balance[packagesField].toInteger();
    }
    grid.addRow();
    addFinalBalance(grid, all, TotBultos);
}

} // namespace stock
