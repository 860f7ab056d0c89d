#include "widgets/PagedQuery.h"

#include "platform/data/Sql.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <algorithm>

namespace {

/// Keywords that make a select list give other rows than its source has.
constexpr const char* kSummarising[] = {"SUM(", "COUNT(", "MIN(", "MAX(", "AVG(", "OVER("};
constexpr const char* kNotPageable[] = {"JOIN", "GROUP BY", "EXEC", "EXECUTE"};

bool hasAny(const QString& text, const auto& keywords) {
    return std::ranges::any_of(keywords, [&](const char* keyword) { return tsql::hasKeyword(text, keyword); });
}

bool isLong(const Field& field) {
    return field.Type == FieldType::LongText || field.Type == FieldType::Image;
}

std::optional<QueryColumn> findIn(const QueryColumns& columns, const std::vector<Field>& source, const QString& name) {
    if (const QueryColumn* column = findColumn(columns, name))
        return *column;
    for (const Field& field : source)
        if (sameText(field.Name, name))
            return plainColumn(field);
    return std::nullopt;
}

/// The CONVERT styles that write a day alone, the same for a date and for a date with its time.
constexpr int kDayStyles[] = {3, 12, 23, 101, 102, 103, 104, 105, 111, 112};

CellFormat formatOf(const QueryColumn& column, const PageRequest& request) {
    if (column.kind == QueryColumn::Kind::Date &&
        std::ranges::find(kDayStyles, request.dateStyle) != std::end(kDayStyles))
        return {.kind = CellFormat::Kind::Day, .dateStyle = request.dateStyle};
    return {};
}

QString shownExpression(const QueryColumn& column, const PageRequest& request) {
    const sql::Raw value{column.expression};
    // Any other style of a date is the database's to write.
    if (column.kind == QueryColumn::Kind::Date && formatOf(column, request).kind == CellFormat::Kind::AsRead)
        return sql::format("CONVERT(NVARCHAR,?,?)", value, request.dateStyle);
    // Rounded where the value has all its digits: read with four places first, a half cent could be rounded twice.
    if (column.kind == QueryColumn::Kind::Amount && request.roundAmounts && !column.aliased)
        return sql::format("ROUND(?,2)", value);
    return column.expression;
}

/// The server refuses to order by a constant.
bool isConstant(const QString& expression) {
    return std::ranges::none_of(tsql::scan(expression),
                                [](const tsql::Token& token) { return token.isName() && !token.is("NULL"); });
}

std::vector<tsql::SelectColumn> itemsOf(const QString& list) {
    std::vector<tsql::SelectColumn> items;
    for (const QString& item : tsql::splitAtCommas(list))
        items.push_back(tsql::splitAlias(item));
    return items;
}

} // namespace

std::vector<CellFormat> pageFormats(const PageRequest& request) {
    std::vector<CellFormat> formats;
    formats.reserve(request.columns.size());
    for (const QueryColumn& column : request.columns)
        formats.push_back(formatOf(column, request));
    return formats;
}

std::vector<tsql::SelectColumn> selectItems(const QString& statement) {
    const auto clauses = tsql::splitSelect(statement);
    return itemsOf(clauses ? clauses->columns : QString());
}

QString sourceExpression(const tsql::SelectColumn& item) {
    const QString plainName = tsql::splitAlias(item.expression).name;
    return plainName.isEmpty() ? u'(' + item.expression + u')' : sql::name(plainName).text;
}

PagedQuery::PagedQuery(tsql::SelectClauses clauses, bool nested)
    : m_clauses(std::move(clauses)), m_nested(nested), m_items(itemsOf(m_clauses.columns)) {}

std::optional<PagedQuery> PagedQuery::of(const QString& statement) {
    if (hasAny(statement, kNotPageable))
        return std::nullopt;

    const auto clauses = tsql::splitSelect(statement);
    if (!clauses) {
        if (!tsql::hasKeyword(statement, "UNION", tsql::Reach::TopLevel))
            return std::nullopt;
        const auto order = tsql::findKeyword(statement, "ORDER BY", tsql::Reach::TopLevel);
        tsql::SelectClauses written;
        written.orderBy = order ? statement.mid(order->end()) : QString();
        return nested(order ? statement.left(order->offset) : statement, written);
    }
    if (tsql::splitAtCommas(clauses->from).size() != 1)
        return std::nullopt;
    if (!clauses->distinct && clauses->top.isEmpty() && !hasAny(clauses->columns, kSummarising))
        return PagedQuery(*clauses, false);

    tsql::SelectClauses rows = *clauses;
    if (rows.top.isEmpty())
        rows.orderBy.clear();
    return nested(rows.toSql(), *clauses);
}

PagedQuery PagedQuery::nested(const QString& rows, const tsql::SelectClauses& written) {
    tsql::SelectClauses outer;
    outer.columns = "*";
    // No AS before the name: Oracle takes none.
    outer.from = u'(' + rows + ") Paginacion";
    outer.orderBy = written.orderBy;
    PagedQuery query(outer, true);
    query.m_items = itemsOf(written.columns);
    return query;
}

tsql::SelectClauses PagedQuery::select(const QString& columns, const QString& filter) const {
    tsql::SelectClauses clauses;
    clauses.columns = columns;
    clauses.from = m_clauses.from;
    clauses.where = tsql::bothConditions(m_clauses.where, filter);
    return clauses;
}

QString PagedQuery::probeSql() const {
    tsql::SelectClauses probe = select(m_clauses.columns, {});
    probe.top = "1";
    return probe.toSql();
}

QString PagedQuery::sourceProbeSql() const {
    return m_clauses.columns == "*" ? QString() : "SELECT TOP 1 * FROM " + m_clauses.from;
}

QueryColumn PagedQuery::columnOf(const Field& field) const {
    QueryColumn column = plainColumn(field);
    const auto item = std::ranges::find_if(m_items, [&](const auto& i) { return sameText(i.alias, field.Name); });
    column.aliased = item != m_items.end();
    if (column.aliased && !m_nested)
        column.expression = sourceExpression(*item);
    return column;
}

QString PagedQuery::ownOrder() const {
    return m_clauses.orderBy.isEmpty() ? QString() : " ORDER BY " + m_clauses.orderBy;
}

void PagedQuery::describe(const std::vector<Field>& fields, const std::vector<Field>& sourceFields,
                          const QString& key) {
    m_resultColumns.clear();
    m_columns.clear();
    for (const Field& field : fields) {
        m_resultColumns.push_back(columnOf(field));
        if (!isLong(field) && !field.Name.isEmpty())
            m_columns.push_back(m_resultColumns.back());
    }
    m_key = findIn(m_columns, sourceFields, key);

    if (const auto id = findIn({}, sourceFields, "ID")) {
        m_tieBreakers = {*id};
        return;
    }
    // A key may repeat or be Null. Rows that tie on every column too look alike, so their order does not matter.
    m_tieBreakers = m_columns;
    if (m_key)
        m_tieBreakers.insert(m_tieBreakers.begin(), *m_key);
}

QString PagedQuery::sortExpression(const QString& written) const {
    if (const auto position = regional::parseInteger(written)) {
        const bool exists = *position >= 1 && *position <= std::ssize(m_resultColumns);
        return exists ? m_resultColumns[static_cast<size_t>(*position - 1)].expression : QString();
    }
    if (const QueryColumn* column = findColumn(m_resultColumns, tsql::splitAlias(written).name))
        return column->expression;
    if (!m_nested)
        return written;
    // Outside the derived table only its result columns exist.
    const auto item =
        std::ranges::find_if(m_items, [&](const auto& i) { return sameExpression(i.expression, written); });
    return item == m_items.end() ? QString() : sql::name(item->name).text;
}

QString PagedQuery::orderWithoutTies(const OrderTerms& order) const {
    QStringList named;
    QStringList items;
    const auto add = [&](const QString& expression, bool descending) {
        const auto repeats = [&](const QString& earlier) { return sameExpression(earlier, expression); };
        if (isConstant(expression) || std::ranges::any_of(named, repeats))
            return;
        named << expression;
        items << (descending ? expression + " DESC" : expression);
    };
    for (const OrderTerm& term : order.empty() ? parseOrder(m_clauses.orderBy) : order)
        add(sortExpression(term.expression), term.descending);
    for (const QueryColumn& column : m_tieBreakers)
        add(column.expression, false);
    return items.isEmpty() ? "1" : items.join(", ");
}

QString PagedQuery::countSql(const QString& filter) const {
    return select("COUNT(*)", filter).toSql();
}

QString PagedQuery::pageSql(const PageRequest& request) const {
    // An alias would hide its source column from the ORDER BY, and a date would be ordered by its text.
    QStringList columns;
    for (const QueryColumn& column : request.columns) {
        const QString shown = shownExpression(column, request);
        // Only a repeated column gets one, since two of a name would make the ORDER BY ambiguous.
        const bool repeated = columns.contains(shown, Qt::CaseInsensitive);
        columns << (repeated ? shown + " AS Repetida" + QString::number(columns.size()) : shown);
    }

    tsql::SelectClauses page = select(columns.join(", "), request.filter);
    page.orderBy = orderWithoutTies(request.order);
    return page.toSql() + sql::format(" OFFSET ? ROWS FETCH NEXT ? ROWS ONLY", request.rowsBefore(), request.pageSize);
}

QString PagedQuery::wholeSql(const QString& filter) const {
    tsql::SelectClauses whole = select(m_clauses.columns, filter);
    whole.orderBy = m_nested ? orderWithoutTies({}) : m_clauses.orderBy;
    return whole.toSql();
}
