#include "weighing/RecordRows.h"

#include "app/Formats.h"
#include "platform/data/Sql.h"
#include "weighing/WeighedLot.h"

#include <map>
#include <span>

namespace {

constexpr size_t kAcross = 5;

/// The columns that both kinds of row have. `carcasses` are of one category.
ListaCampos rowOf(const WeighedLot& lot, std::span<const Carcass> carcasses) {
    ListaCampos row;
    row.addVerbatim("IDTROPA", lot.number)
        .addVerbatim("IDPLANILLA", lot.sheet)
        .addVerbatim("secuencia", carcasses.front().sequence)
        .addVerbatim("IDARTICULO", carcasses.front().category)
        .addVerbatim("COL13", carcasses.size())
        .addVerbatim("BULTOS", kilosOf(carcasses));
    return row;
}

QString codeAndName(const Value& code, const Value& name) {
    return code.toText().trimmed() + "  " + name.toText().trimmed();
}

/// Empty for 0.
QString amountText(Currency amount) {
    return amount == 0 ? QString() : FmtMoneda(amount, regional::kCurrencyDigits, regional::Grouping::Thousands);
}

} // namespace

std::vector<ListaCampos> carcassRows(const WeighedLot& lot) {
    std::vector<ListaCampos> rows;
    rows.reserve(lot.carcasses.size());
    for (const Carcass& carcass : lot.carcasses)
        rows.push_back(rowOf(lot, {&carcass, 1})
                           .addVerbatim("COL1", carcass.right)
                           .addVerbatim("COL2", carcass.left)
                           .addVerbatim("clasif", carcass.frozen ? "Sí" : ""));
    return rows;
}

std::vector<ListaCampos> rowsOfFive(const WeighedLot& lot) {
    std::map<QString, std::vector<Carcass>> byCategory;
    for (const Carcass& carcass : lot.carcasses)
        byCategory[carcass.category].push_back(carcass);

    std::vector<ListaCampos> rows;
    for (const auto& [category, carcasses] : byCategory) {
        for (size_t first = 0; first < carcasses.size(); first += kAcross) {
            const auto across = std::span(carcasses).subspan(first, std::min(kAcross, carcasses.size() - first));
            ListaCampos& row = rows.emplace_back(rowOf(lot, across));
            int column = 0;
            for (const Carcass& carcass : across) {
                row.addVerbatim(QString("COL%1").arg(++column), carcass.sequence);
                row.addVerbatim(QString("COL%1").arg(++column), carcass.kilos());
            }
        }
    }
    return rows;
}

QStringList lotFormulas(const WeighedLot& lot) {
    Currency received;
    Currency forSlaughter;
    for (const HeadCount& line : lot.heads()) {
        received += line.headsReceived();
        forSlaughter += line.headsForSlaughter();
    }
    const Currency liveKilos = lot["kgVivos"].toCurrency();
    const std::pair<const char*, Value> values[] = {
        {"TROPA", lot.number},
        {"PLANILLA", lot.sheet == 0 ? Value("Sin asignar") : lot.sheet},
        {"FECHA", regional::formatDate(lot["FechaFaena"].toDate())},
        {"DTE", lot["Dte"]},
        {"GUIA", lot["nroguia"]},
        {"CORRAL", lot["corral"]},
        {"PROCEDENCIA", lot["Partido"]},
        {"COMPRADOR", codeAndName(lot["Comprador"], lot["NombreComprador"])},
        {"VENDEDOR", codeAndName(lot["Vendedor"], lot["NombreVendedor"])},
        {"RECIBIDAS", received},
        {"AFAENA", forSlaughter},
        {"KGVIVOS", amountText(liveKilos)},
        {"RINDE", amountText(liveKilos > 0 ? lot.kilos() * 100 / liveKilos : 0)},
    };
    QStringList formulas;
    for (const auto& [name, value] : values)
        formulas << sql::format("?=?", sql::Raw{name}, value.toText());
    return formulas;
}
