#include "platform/data/Crosstab.h"

#include "platform/tsql/Scanner.h"
#include "platform/tsql/SqlError.h"

#include <algorithm>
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

/// Whether `expression` is a name, perhaps qualified, or a call, to which a COLLATE applies as a whole.
bool isOneOperand(const QString& expression) {
    const std::vector<tsql::Token> tokens = tsql::scan(expression);
    size_t next = 0;
    while (next < tokens.size() && (tokens[next].isName() || tokens[next].is(".")))
        ++next;
    if (next == 0 || next == tokens.size())
        return next > 0;
    return tokens[next].is("(") && tokens.back().is(")") &&
           std::none_of(tokens.begin() + static_cast<std::ptrdiff_t>(next) + 1, tokens.end() - 1,
                        [](const tsql::Token& token) { return token.depth == 0; });
}

/// The columns of a list, each followed by itself under the binary collation.
QString withBinaryKeys(const QString& list) {
    QStringList keys;
    for (const QString& item : tsql::splitAtCommas(list))
        keys << item << (isOneOperand(item) ? item : u'(' + item + u')') + " COLLATE Latin1_General_BIN2";
    return keys.join(", ");
}

} // namespace

Crosstab::Crosstab(const QStringList& arguments, Grouping grouping) {
    if (arguments.size() != kArgumentCount)
        tsql::refuse(tsql::Refusal::ArgumentCount, "El procedimiento pr_crosstab espera siete parámetros.");
    m_aggregate = arguments[kAggregate].trimmed().toUpper();
    const QString condition = arguments[kCondition].trimmed().isEmpty() ? "1 = 1" : arguments[kCondition];
    const QString order = arguments[kOrder].trimmed().isEmpty() ? "ORDER BY 1" : arguments[kOrder];
    const bool binary = grouping == Grouping::Binary;
    const QString rowKeys = binary ? withBinaryKeys(arguments[kRowColumns]) : arguments[kRowColumns];
    const QString pivotKeys = binary ? withBinaryKeys(arguments[kPivot]) : arguments[kPivot];
    m_cellQuery = QString("SELECT DENSE_RANK() OVER (ORDER BY %3), DENSE_RANK() OVER (ORDER BY %2), "
                          "RTRIM(%8), %5(%4), %9 FROM %1 WHERE %6\nGROUP BY %3, %2 %7")
                      .arg(arguments[kSource], pivotKeys, rowKeys, arguments[kValue], m_aggregate, condition, order,
                           arguments[kPivot], arguments[kRowColumns]);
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
