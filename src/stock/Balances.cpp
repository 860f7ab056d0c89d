// The balances by lot and category, and their weight classes.

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Utilidades.h"
#include "stock/Listings.h"

#include <map>

namespace stock {
namespace {

constexpr int kCategoryColumn = 2;
constexpr QColor kStripeColour(211, 211, 211);

QString amount(Currency value, int places) {
    return FmtMoneda(value, places, regional::Grouping::Thousands);
}

/// The half carcasses in stock, counted by balance row and whole kilo.
class WeightClasses {
public:
    /// Appends a column to the grid for each class.
    WeightClasses(FlexGrid& grid, Recordset& rows) : m_grid(grid) {
        if (!rows.isOpen())
            return;
        for (const Recordset& row : rows) {
            const qint64 kilos = row["Clase"].toInteger();
            m_counts[balanceOf(row)][kilos] += row["Cantidad"].toInteger();
            if (row["Mayor"].toCurrency() > 1)
                m_classes[kilos];
        }
        for (auto& [kilos, each] : m_classes) {
            each.column = grid.Cols();
            grid.setCols(each.column + 1);
            grid.setTextMatrix(0, each.column, QString::number(kilos));
        }
    }

    void writeCounts(int row, const Recordset& balance) {
        if (m_classes.empty() || balance["IdTropa"].toInteger() <= 0)
            return;
        for (const auto& [kilos, count] : m_counts[balanceOf(balance)]) {
            if (const auto found = m_classes.find(kilos); found != m_classes.end()) {
                m_grid.setTextMatrix(row, found->second.column, QString::number(count));
                found->second.total += count;
            }
        }
    }

    void writeTotals(int row) const {
        for (const auto& [kilos, each] : m_classes)
            m_grid.setTextMatrix(row, each.column, amount(each.total, decimals::kConfigured));
    }

private:
    struct Class {
        int column = 0;
        qint64 total = 0;
    };

    static QStringList balanceOf(const Recordset& row) {
        return {keyOf(row["IdTropa"]), keyOf(row["Categoria"]), keyOf(row["Congelado"])};
    }

    FlexGrid& m_grid;
    std::map<qint64, Class> m_classes;
    QHash<QStringList, std::map<qint64, qint64>> m_counts;
};

struct Sums {
    Currency kilos;
    Currency packages;
    Currency pieces;
    Currency frozenPackages;

    Sums operator+(const Sums& other) const {
        return {kilos + other.kilos, packages + other.packages, pieces + other.pieces,
                frozenPackages + other.frozenPackages};
    }
};

/// Where a balance's values are, found by name once rather than for every row.
struct BalanceColumns {
    BalanceColumns(const Recordset& rows, Goods goods)
        : species(rows.indexOf("Especie")), category(rows.indexOf("Categoria")),
          description(goods == Goods::Carcasses ? -1 : rows.indexOf("Descripcion")), kilos(rows.indexOf("Kg")),
          packages(rows.indexOf("Bultos")), pieces(goods == Goods::Boxes ? rows.indexOf("Piezas") : -1),
          frozen(rows.indexOf("Congelado")), lot(rows.indexOf("IdTropa")),
          made(goods == Goods::Boxes ? rows.indexOf("FechaElaboracion") : -1) {}

    int species;
    int category;
    int description;
    int kilos;
    int packages;
    int pieces;
    int frozen;
    int lot;
    int made;
};

class BalanceWriter {
public:
    BalanceWriter(FlexGrid& grid, Goods goods, const Recordset& balances, Recordset& weightClasses)
        : m_grid(grid), m_goods(goods), m_columns(balances, goods), m_classes(grid, weightClasses) {}

    void add(const Recordset& row) {
        // All that can fail comes first, so that a row which is retried or skipped leaves nothing behind.
        const BalanceColumns& at = m_columns;
        const Block block{row[at.species].toText(), row[at.category].toText(),
                          m_goods == Goods::Carcasses ? QString() : row[at.description].toText()};
        const Currency packages = row[at.packages].toCurrency();
        const Sums sums{row[at.kilos].toCurrency(), packages, boxes() ? row[at.pieces].toCurrency() : 0,
                        row[at.frozen].toBool() ? packages : 0};
        const QStringList cells = cellsOf(row, block);
        m_total = m_total + sums;

        const bool newSpecies = !m_block || !sameCode(block.species, m_block->species);
        if (m_block && (boxes() ? !sameCode(block.category, m_block->category) : newSpecies))
            addSubtotal(*m_block);
        if (newSpecies || isBlank(block.species))
            m_grid.addRow({"", m_goods == Goods::Carcasses ? "Especie" : "Pieza", block.species});
        m_classes.writeCounts(m_grid.addRow(cells), row);
        m_subtotal = m_subtotal + sums;
        m_block = block;
    }

    void finish() {
        if (!m_block)
            return;
        addSubtotal(*m_block);
        m_classes.writeTotals(addSums("**", "TOT", m_total, true));
    }

private:
    struct Block {
        QString species;
        QString category;
        QString description;
    };

    bool boxes() const { return m_goods == Goods::Boxes; }

    QStringList cellsOf(const Recordset& row, const Block& block) const {
        const BalanceColumns& at = m_columns;
        const bool carcasses = m_goods == Goods::Carcasses;
        QStringList cells{"", row[at.lot].toText(),
                          carcasses ? block.category : block.category.trimmed() + "  |  " + block.description,
                          row[at.kilos].toText(), row[at.packages].toText()};
        if (!carcasses)
            cells << (boxes() ? row[at.pieces].toText() : QString());
        cells << (row[at.frozen].toBool() ? "Si" : "No");
        if (boxes())
            cells << regional::formatDate(row[at.made].toDate());
        return cells;
    }

    int addSums(const QString& first, const QString& second, const Sums& sums, bool withPieces) {
        QStringList cells{"", first, second, amount(sums.kilos, 2), amount(sums.packages, decimals::kRegional)};
        if (m_goods != Goods::Carcasses)
            cells << (withPieces ? amount(sums.pieces, decimals::kRegional) : QString());
        return m_grid.addRow(cells << amount(sums.frozenPackages, decimals::kRegional));
    }

    void addSubtotal(const Block& block) {
        const Sums sums = std::exchange(m_subtotal, {});
        if (boxes()) {
            const int row = addSums("SubTot", block.category.trimmed() + " | " + block.description, sums, true);
            m_grid.setCellFontBold(row, kCategoryColumn);
        } else {
            addSums(block.species, "SubTot", sums, false);
        }
        m_grid.addRow();
    }

    FlexGrid& m_grid;
    Goods m_goods;
    BalanceColumns m_columns;
    WeightClasses m_classes;
    std::optional<Block> m_block;
    Sums m_subtotal;
    Sums m_total;
};

void stripe(FlexGrid& grid) {
    for (int row = 1; row < grid.Rows(); ++row) {
        const QColor colour = row % 2 == 0 ? kStripeColour : QColor(Qt::white);
        grid.setRowBackColor(row, colour);
        grid.setCellBackColor(row, 0, colour);
    }
}

} // namespace

void stampBalances(FlexGrid& grid, const QDateTime& now) {
    grid.addRow({"", "**", "STOCK", regional::formatDate(now.date()), FmtHora(now.time())});
    grid.addRow();
}

void ListadoEspecial(FlexGrid& grid, Goods goods, Recordset& balances, Recordset& weightClasses,
                     const Progress& progress) {
    if (balances.isOpen() && !balances.Eof()) {
        if (goods != Goods::Carcasses)
            grid.setColAlignment(kCategoryColumn, Qt::AlignLeft);
        BalanceWriter writer(grid, goods, balances, weightClasses);
        const ErrorDialog dialog = shownAs();
        for (const Recordset& row : balances) {
            progress(row);
            if (runStep(dialog, [&] { writer.add(row); }) == StepResult::Aborted)
                return;
        }
        writer.finish();
    }
    stripe(grid);
}

} // namespace stock
