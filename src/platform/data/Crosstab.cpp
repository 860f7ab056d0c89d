#include "platform/data/Crosstab.h"

#include "platform/tsql/SqlError.h"

#include <map>

namespace {

enum Argument { kSource, kPivot, kRowColumns, kValue, kAggregate, kCondition, kOrder, kArgumentCount };

/// The columns of the cell query. The ranks say which rows and which pivot values the collation takes as the same.
enum CellColumn { kRowRank, kPivotRank, kPivotValue, kCellValue, kFirstRowColumn };

struct Line {
    int firstCell = 0;
    /// By the rank of the pivot value.
    std::map<qint64, Value> values;
};

} // namespace

Crosstab::Crosstab(const QStringList& arguments) {
    if (arguments.size() != kArgumentCount)
        tsql::refuse(tsql::Refusal::ArgumentCount, "El procedimiento pr_crosstab espera siete parámetros.");
    m_aggregate = arguments[kAggregate].trimmed().toUpper();
    const QString condition = arguments[kCondition].trimmed().isEmpty() ? "1 = 1" : arguments[kCondition];
    const QString order = arguments[kOrder].trimmed().isEmpty() ? "ORDER BY 1" : arguments[kOrder];
    m_cellQuery = QString("SELECT DENSE_RANK() OVER (ORDER BY %3), DENSE_RANK() OVER (ORDER BY %2), "
                          "RTRIM(%2), %5(%4), %3 FROM %1 WHERE %6\nGROUP BY %3, %2 %7")
                      .arg(arguments[kSource], arguments[kPivot], arguments[kRowColumns], arguments[kValue],
                           m_aggregate, condition, order);
}

ResultSet Crosstab::pivoted(const ResultSet& cells) const {
    std::map<qint64, QString> pivotValues;
    std::map<qint64, std::size_t> lineOfRank;
    std::vector<Line> lines;
    for (int cell = 0; cell < cells.rowCount(); ++cell) {
        const auto [line, isNew] = lineOfRank.try_emplace(cells.at(cell, kRowRank).toInteger(), lines.size());
        if (isNew)
            lines.push_back({cell, {}});
        const Value pivotValue = cells.at(cell, kPivotValue);
        if (pivotValue.isNull())
            continue;
        const qint64 rank = cells.at(cell, kPivotRank).toInteger();
        pivotValues.try_emplace(rank, pivotValue.toText());
        lines[line->second].values[rank] = cells.at(cell, kCellValue);
    }

    std::vector<Field> fields(cells.fields().begin() + kFirstRowColumn, cells.fields().end());
    for (const auto& [rank, text] : pivotValues) {
        fields.push_back(cells.fields()[kCellValue]);
        fields.back().Name = m_aggregate + "_" + text;
    }

    ResultSet table(std::move(fields));
    for (Line& line : lines) {
        for (int column = kFirstRowColumn; column < cells.columnCount(); ++column)
            table.append(cells.at(line.firstCell, column));
        for (const auto& [rank, text] : pivotValues)
            table.append(line.values[rank]);
    }
    return table;
}
