#include "widgets/GridTotals.h"

#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <set>

namespace {

constexpr int kAmountWidth = 15;
constexpr int kDefaultResultColumn = 2;

QString amountCell(Currency amount) {
    return Utilidades::AjustarTexto(FmtMoneda(amount, 2, regional::Grouping::Thousands), kAmountWidth);
}

std::vector<Currency> operandsOf(const FlexGrid& grid, const QString& headings) {
    const QStringList wanted = headings.split(u',');
    std::vector<Currency> operands;
    for (int col = 0; col < grid.Cols(); ++col)
        for (const QString& heading : wanted)
            if (!heading.isEmpty() && sameText(heading, grid.TextMatrix(0, col)))
                operands.push_back(Utilidades::ANumero(grid.TextMatrix(grid.Rows() - 1, col)));
    return operands;
}

Currency combine(Currency result, const QString& operation, Currency operand) {
    if (operation == "+")
        return result + operand;
    if (operation == "-")
        return result - operand;
    if (operation == "*")
        return result * operand;
    return operation == "/" ? result / operand : result;
}

void applyDefaults(FinalTotal& total, const FlexGrid& grid) {
    const FinalTotal defaults;
    if (total.gColorTot == 0)
        total.gColorTot = defaults.gColorTot;
    if (total.gOperacion.isEmpty())
        total.gOperacion = defaults.gOperacion;
    if (total.gLeyendaTot.isEmpty())
        total.gLeyendaTot = defaults.gLeyendaTot;
    if (total.gColumnaTotalF.isEmpty())
        total.gColumnaTotalF = grid.TextMatrix(0, kDefaultResultColumn);
}

Error missingColumn(const QString& heading) {
    return {errors::kOutOfRange, "La grilla no tiene la columna " + heading};
}

} // namespace

void addPageTotals(FlexGrid& grid, const QString& headings) {
    std::set<int> columns;
    for (const QString& heading : headings.split(u','))
        if (const int col = grid.findCol(heading); col > 0)
            columns.insert(col);
    if (columns.empty())
        return;

    const int totals = grid.addRow();
    for (const int col : columns) {
        Currency sum;
        for (int row = 1; row < totals; ++row) {
            const Currency amount = Utilidades::ANumero(grid.TextMatrix(row, col)).rounded(2);
            grid.setTextMatrix(row, col, amountCell(amount));
            sum += amount;
        }
        grid.setTextMatrix(totals, col, amountCell(sum));
        grid.setCellBackColor(totals, col, Qt::yellow);
    }
}

void addFinalTotal(FlexGrid& grid, FinalTotal& total, const QString& pageTotals) {
    QString headings = total.gCamposSum.isEmpty() ? pageTotals : total.gCamposSum;
    if (headings.isEmpty())
        headings = "Importe";
    const std::vector<Currency> operands = operandsOf(grid, headings);
    if (operands.empty())
        throw missingColumn(headings);
    applyDefaults(total, grid);
    const int resultCol = grid.findCol(total.gColumnaTotalF);
    if (resultCol < 0)
        throw missingColumn(total.gColumnaTotalF);

    Currency result = operands.front();
    for (const Currency operand : std::span(operands).subspan(1))
        result = combine(result, total.gOperacion, operand);

    const int legendCol = resultCol < 2 && resultCol + 1 < grid.Cols() ? resultCol + 1 : resultCol - 1;
    const int row = grid.addRow();
    grid.setTextMatrix(row, resultCol, FmtMoneda(result));
    grid.setTextMatrix(row, legendCol, total.gLeyendaTot);
    for (int col = 0; col < grid.Cols(); ++col)
        if (total.gPintarFila || col == resultCol || col == legendCol)
            grid.setCellBackColor(row, col, forms::colour(total.gColorTot));
    grid.setCurrentCell(row, total.gPintarFila ? grid.Cols() - 1 : legendCol);
}
