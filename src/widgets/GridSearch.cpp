#include "widgets/GridSearch.h"

#include "platform/data/Sql.h"
#include "platform/text/Regional.h"

namespace {

QString containing(QString text) {
    // A bracket would open a set of characters.
    return u'%' + text.replace(u'[', "[[]") + u'%';
}

QString conditionOn(const QueryColumn& column, const QString& text) {
    const sql::Raw value{column.expression};
    switch (column.kind) {
    case QueryColumn::Kind::Text:
        return sql::format("? LIKE ?", value, containing(text));
    case QueryColumn::Kind::Date:
        if (const auto day = regional::parseDate(text))
            return sql::format("(? >= ? AND ? < ?)", value, *day, value, day->addDays(1));
        return {};
    case QueryColumn::Kind::Amount:
    case QueryColumn::Kind::Other:
        // The cells show a decimal comma; the database writes a point.
        return sql::format("CONVERT(NVARCHAR,?) LIKE ?", value,
                           containing(QString(text).replace(regional::kDecimalMark, u'.')));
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
