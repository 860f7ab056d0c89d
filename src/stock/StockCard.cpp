// The two listings of the wide layout: the stock card and the detailed balances.

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/text/Codes.h"
#include "stock/GridLayouts.h"
#include "stock/Listings.h"

namespace stock {
namespace {

using regional::formatNumber;

struct ShownField {
    const char* name;
    wide::Column column;
    /// Whether its number goes to an export beside its text. The card's kilos are its own sums.
    bool typed = true;
};

/// The fields that are shown as they come. Each listing's statement returns only those that it has.
constexpr ShownField kShownFields[] = {
    {"IdPlanilla", wide::Sheet},
    {"IdTropa", wide::Lot},
    {"Anio", wide::Year},
    {"Comprador", wide::Buyer},
    {"Nombre", wide::Name},
    {"Categoria", wide::Category},
    {"Descripcion", wide::Description},
    {"Garron", wide::Carcass},
    {"Kg", wide::Kilos, false},
    {"Bultos", wide::Packages},
    {"Fecha", wide::Date},
    {"NroRemito", wide::DeliveryNote},
    {"Zona", wide::Zone},
    {"Congelado", wide::Frozen},
};

/// An export writes a number of more digits as the text that it is.
constexpr qint64 kLongestWhole = 1'000'000'000'000'000;

/// The number of a whole number or a day that the grid shows as its text; none for a value that is written as
/// the text that it is, a code of digits among them.
std::optional<CellNumber> numberOf(int column, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Bit:
    case Value::Kind::Integer:
        if (const qint64 whole = value.toInteger(); whole > -kLongestWhole && whole < kLongestWhole)
            return CellNumber{column, static_cast<double>(whole)};
        break;
    case Value::Kind::Date:
        return CellNumber::ofDay(column, value.toDate(), value.toTime());
    case Value::Kind::Null:
    case Value::Kind::Float:
    case Value::Kind::Decimal:
    case Value::Kind::Text:
    case Value::Kind::Bytes:
        break;
    }
    return std::nullopt;
}

/// Reads the fields of a result's rows into the cells of a grid row, with the numbers that they show.
class RowReader {
public:
    explicit RowReader(const Recordset& rows) {
        for (const ShownField& shown : kShownFields) {
            if (const std::optional<int> position = rows.findField(shown.name))
                m_fields.push_back({*position, shown.column, shown.typed});
        }
    }

    GridRow cellsOf(const Recordset& rows, int number) const {
        GridRow row{QStringList(wide::Count)};
        for (const Source& field : m_fields) {
            const Value value = rows.at(number, field.position);
            row.texts[field.column] = value.toText();
            if (const auto shown = field.typed ? numberOf(field.column, value) : std::nullopt)
                row.numbers.push_back(*shown);
        }
        row.texts[wide::Buyer] = row.texts[wide::Buyer].trimmed();
        return row;
    }

private:
    struct Source {
        int position;
        wide::Column column;
        bool typed;
    };
    std::vector<Source> m_fields;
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

/// Bold kilos, as they come or with two decimals and thousands.
void writeKilos(FlexGrid& grid, int row, int col, Currency kilos, bool grouped = false) {
    writeBold(grid, row, col, grouped ? FmtMoneda(kilos, 2, regional::Grouping::Thousands) : formatNumber(kilos));
    grid.setCellNumber(row, col, kilos.toDouble(), grouped ? CellNumber::Shown::TwoDecimals : CellNumber::Shown::AsIs);
}

void writeCount(FlexGrid& grid, int row, int col, qint64 count) {
    grid.setTextMatrix(row, col, QString::number(count));
    grid.setCellNumber(row, col, static_cast<double>(count));
}

int addTotal(FlexGrid& grid, const QString& label, qint64 count, Currency kilos, bool grouped = false) {
    const int row = grid.addRow();
    writeBold(grid, row, wide::Name, label);
    writeCount(grid, row, wide::Halves, count);
    writeKilos(grid, row, wide::Kilos, kilos, grouped);
    return row;
}

void armaTotalesCategoria(FlexGrid& grid, const Sums& run) {
    const int subtotal = grid.addRow();
    grid.setRowBackColor(subtotal, kShadeColour);
    writeKilos(grid, subtotal, wide::Kilos, run.KgEntradas);
    writeKilos(grid, subtotal, wide::KilosInStore, run.kilosLeft());
    addTotal(grid, "TOTAL ENTRADAS", run.CantEntradas, run.KgEntradas);
    addTotal(grid, "TOTAL SALIDAS", -run.CantSalidas, -run.KgSalidas);
    addTotal(grid, "TOTAL SALDO", run.countLeft(), run.kilosLeft());
    grid.addRow();
}

void addFinalBalance(FlexGrid& grid, const Sums& all, qint64 packages) {
    const int row = addTotal(grid, "*** TOTAL FINAL  ***", all.countLeft(), all.kilosLeft(), true);
    writeCount(grid, row, wide::Packages, packages);
}

/// The items of a card. By category, an item stands for many pieces, some of which may have left.
class Card {
public:
    Card(Recordset rows, CardNames names)
        : items(std::move(rows)), m_names(std::move(names)), m_reader(items), m_kilos(items.indexOf("Kg")),
          m_kilosOut(items.findField("KgSalidas").value_or(m_kilos)), m_voucher(items.indexOf("NroRemito")),
          m_voucherIsText(items.Fields()[m_voucher].isText()) {}

    Sums sumsOf(int number) const {
        const bool left = m_voucherIsText ? !items.textAt(number, m_voucher).isEmpty()
                                          : !items.at(number, m_voucher).toText().isEmpty();
        return {items.at(number, m_kilos).toCurrency(), left ? items.at(number, m_kilosOut).toCurrency() : 0, 1,
                left ? 1 : 0};
    }

    GridRow rowOf(int number) const {
        GridRow row = m_reader.cellsOf(items, number);
        QStringList& cells = row.texts;
        const auto name = [&](const Names& names, wide::Column code) {
            return names.value(keyOf(cells[code].trimmed()));
        };
        cells[wide::Name] = name(m_names.buyers, wide::Buyer).toText();
        cells[wide::Description] = name(m_names.categories, wide::Category).toText();
        const Value exitDate = name(m_names.exitDates, wide::DeliveryNote);
        cells[wide::ExitDate] = exitDate.toText();
        if (const auto shown = numberOf(wide::ExitDate, exitDate))
            row.numbers.push_back(*shown);
        cells[wide::Halves] = QStringLiteral("1");

        const auto showKilos = [&](wide::Column column, Currency kilos, const QColor& colour) {
            if (kilos != 0) {
                cells[column] = formatNumber(kilos);
                row.backgrounds.emplace_back(column, colour);
                row.numbers.push_back({column, kilos.toDouble()});
            }
        };
        const Sums sums = sumsOf(number);
        row.numbers.push_back({wide::Halves, 1});
        if (!cells[wide::Kilos].isEmpty())
            row.numbers.push_back({wide::Kilos, sums.KgEntradas.toDouble()});
        showKilos(wide::KilosOut, sums.KgSalidas, kDispatchedColour);
        showKilos(wide::KilosInStore, sums.kilosLeft(), kInStoreColour);
        return row;
    }

    Recordset items;

private:
    CardNames m_names;
    RowReader m_reader;
    int m_kilos;
    int m_kilosOut;
    int m_voucher;
    bool m_voucherIsText;
};

} // namespace

void listCard(FlexGrid& grid, Listing listing, Recordset items, CardNames names, const Progress& progress) {
    if (items.RecordCount() == 0)
        return;
    const int categoryField = items.indexOf("Categoria");
    const auto card = std::make_shared<Card>(std::move(items), std::move(names));
    grid.setRows(1);
    grid.setRowSource([card](int number) { return card->rowOf(number); });

    const bool categoryIsText = card->items.Fields()[categoryField].isText();
    QString ultimaCategoria;
    QByteArrayView heldCategory;
    Sums run;
    Sums all;
    const auto closeRun = [&] {
        armaTotalesCategoria(grid, run);
        all.add(std::exchange(run, {}));
    };
    for (int number = 0; const Recordset& item : card->items) {
        progress(item);
        // Most items have the category of the one before, held in the same bytes.
        const QByteArrayView held = categoryIsText ? card->items.textAt(number, categoryField) : QByteArrayView();
        if (!categoryIsText || number == 0 || held != heldCategory) {
            QString category = item[categoryField].toText();
            if (listing == Listing::Card && number > 0 && !sameCode(category, ultimaCategoria))
                closeRun();
            ultimaCategoria = std::move(category);
            heldCategory = held;
        }
        grid.addSourceRow(number);
        run.add(card->sumsOf(number++));
    }
    closeRun();
    addTotal(grid, "*** TOTAL FINAL ENTRADAS ***", all.CantEntradas, all.KgEntradas);
    addTotal(grid, "*** TOTAL FINAL SALIDAS ***", -all.CantSalidas, -all.KgSalidas);
    addFinalBalance(grid, all, 0);
}

void listDetailedBalances(FlexGrid& grid, Recordset& balances, const Progress& progress) {
    if (balances.Eof())
        return;
    const int kilosField = balances.indexOf("Kg");
    const int packagesField = balances.indexOf("Bultos");
    const RowReader reader(balances);
    Sums all;
    qint64 TotBultos = 0;

    grid.setRows(1);
    for (const Recordset& balance : balances) {
        progress(balance);
        grid.addRow(reader.cellsOf(balance, balance.AbsolutePosition() - 1).texts);
        all.KgEntradas += balance[kilosField].toCurrency();
        ++all.CantEntradas;
        TotBultos += balance[packagesField].toInteger();
    }
    grid.addRow();
    addFinalBalance(grid, all, TotBultos);
}

} // namespace stock
