#include "widgets/GridSearch.h"

#include "platform/data/Like.h"
#include "platform/text/Regional.h"
#include "widgets/Periods.h"

namespace {

QString conditionOn(const QueryColumn& column, const QString& text) {
    const sql::Raw value{column.expression};
    switch (column.kind) {
    case QueryColumn::Kind::Text:
        return likeCondition(column.expression, u'%' + text + u'%');
    case QueryColumn::Kind::Date:
        if (const auto day = regional::parseDate(text))
            return sql::format("(? >= ? AND ? < ?)", value, *day, value, DateRange{*day, *day}.dayAfter());
        return {};
    case QueryColumn::Kind::Amount:
    case QueryColumn::Kind::Other:
        // The cells show a decimal comma; the database writes a point.
        return likeCondition(sql::format("CONVERT(NVARCHAR,?)", value),
                             u'%' + QString(text).replace(regional::kDecimalMark, u'.') + u'%');
    }
    return {};
}

} // namespace

QString searchCondition(const QueryColumns& columns, const QString& text) {
    QStringList conditions;
    for (const QueryColumn& column : columns)
        conditions << conditionOn(column, text);
    conditions.removeAll(QString());
    conditions.removeDuplicates();
    return conditions.isEmpty() ? "1 = 0" : conditions.join(" OR ");
}
