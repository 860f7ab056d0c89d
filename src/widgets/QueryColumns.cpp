#include "widgets/QueryColumns.h"

#include "platform/data/ResultSet.h"
#include "platform/data/Sql.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

#include <algorithm>

namespace {

QString withoutBlanks(QString name) {
    return name.remove(u' ');
}

} // namespace

QueryColumn plainColumn(const Field& field) {
    QueryColumn column{field.Name, sql::name(field.Name).text, QueryColumn::Kind::Other};
    if (field.isDate())
        column.kind = QueryColumn::Kind::Date;
    else if (field.isText())
        column.kind = QueryColumn::Kind::Text;
    else if (field.Type == FieldType::Money || field.Type == FieldType::Numeric)
        column.kind = QueryColumn::Kind::Amount;
    return column;
}

const QueryColumn* findColumn(const QueryColumns& columns, const QString& name) {
    const auto found = std::ranges::find_if(columns, [&](const QueryColumn& c) { return sameText(c.name, name); });
    return found == columns.end() ? nullptr : &*found;
}

QStringList namesOf(const QueryColumns& columns) {
    QStringList names;
    for (const QueryColumn& column : columns)
        names << column.name;
    return names;
}

QString selectList(const QueryColumns& columns, const QString& key, int dateStyle) {
    QStringList entries;
    for (const QueryColumn& column : columns) {
        const sql::Raw name = sql::name(column.name);
        entries << (column.kind == QueryColumn::Kind::Date
                        ? sql::format("CONVERT(NVARCHAR,?,?) AS ?", name, dateStyle, name)
                        : name.text);
    }
    entries << key;
    return entries.join(", ");
}

QueryColumns chosenColumns(const QString& selectList, const QueryColumns& available, const QString& key) {
    QStringList entries = tsql::splitAtCommas(selectList);
    if (!entries.isEmpty() && !entries.last().endsWith(u']'))
        entries.removeLast();

    QueryColumns chosen;
    for (const QString& entry : entries) {
        const std::vector<tsql::Token> tokens = tsql::scan(entry);
        if (tokens.empty() || !tokens.back().isName())
            continue;
        const QString name = withoutBlanks(tokens.back().text);
        const auto column = std::ranges::find_if(
            available, [&](const QueryColumn& c) { return sameText(withoutBlanks(c.name), name); });
        if (column != available.end() && !findColumn(chosen, column->name))
            chosen.push_back(*column);
    }
    if (chosen.size() == 1 && sameText(chosen.front().name, key))
        chosen.clear();
    return chosen;
}
