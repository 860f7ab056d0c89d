#pragma once

// All of the stock sheets' SQL. Whatever the goods, a listing gets its columns under the same names.

#include "platform/data/Sql.h"
#include "stock/Request.h"

namespace stock {

/// The most values that a list of IN may hold: Oracle takes no more.
inline constexpr size_t kValuesPerList = 1000;

/// The statements over the items that pass the filters.
class StockQueries {
public:
    /// `categories` are the articles of the filters' species; without any, every category passes.
    StockQueries(Goods goods, const Filters& filters, const std::vector<Value>& categories);

    QString card() const;
    QString cardByCategory() const;
    QString balances() const;
    QString detailedBalances() const;
    QString weightClasses() const;
    /// A call of a stored procedure.
    QString crosstabByBuyer() const;
    QString piecesByBuyer() const;

private:
    /// FROM and WHERE, for all items or for those that have not left.
    QString allItems() const;
    QString itemsInStock() const;
    /// The same, for a statement that reads only a half's own columns.
    QString ownColumnsInStock() const;

    Goods m_goods;
    QString m_filtroWhere;
    /// Whether the filters ask for what only the view of the halves has: the year and the seller of their lot.
    bool m_needsView;
};

namespace queries {

QString articlesOf(const QString& species);
/// Every buyer when `code` is empty.
QString buyers(const QString& code);
/// These give each code that exists, and its text. A voucher that is no delivery note has no exit date.
QString buyerNames(const std::vector<Value>& codes);
QString descriptions(const std::vector<Value>& articles);
QString exitDates(const std::vector<Value>& vouchers);

QString lots(const Filters& filters, bool EsOvino);
/// The carcasses of those lots, by lot, sheet and category.
QString weighed(const Filters& filters, bool EsOvino);

} // namespace queries
} // namespace stock
