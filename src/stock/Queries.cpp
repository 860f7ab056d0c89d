#include "stock/Queries.h"

#include "platform/text/Codes.h"

namespace stock {
namespace {

using sql::Raw;

/// Where one kind of goods lies, and what its columns are called.
struct Source {
    const char* from;
    const char* date;
    const char* category;
    const char* voucher;
    const char* sellerIs;
};

/// Nothing writes a seller on quarters and boxes: theirs is their lot's.
constexpr auto kLotsSellerIs = "EXISTS (SELECT 1 FROM X_KQ_TROPA t WHERE t.IdTropa = i.IdTropa "
                               "AND t.IdPlanillaMatanza = i.IdPlanilla AND LTRIM(t.Vendedor) = ?)";

/// The halves themselves, under the names that their view gives them: a server may hold identifiers case-sensitive,
/// and the table spells its columns otherwise. The view adds each half's names, and the year and seller of its lot
/// where the half has none; its day is the half's date without the time, which bounds of whole days select alike.
constexpr auto kHalves = "(SELECT idTropa AS IdTropa, idPlanilla AS IdPlanilla, categoria AS Categoria, "
                         "comprador AS Comprador, kg AS Kg, fecha AS Fecha, NroRemito, zona AS Zona, "
                         "CONGELADO AS Congelado FROM X_KQ_TROPA_STOCK) s";

Source sourceOf(Goods goods) {
    if (goods == Goods::Carcasses)
        return {"VT_TROPA_STOCK", "Fecha", "Categoria", "NroRemito", "LTRIM(Vendedor) = ?"};
    return {goods == Goods::Boxes
                ? "X_KQ_TROPA_EMPAQUE i INNER JOIN X_KR_ARTICULOS a ON i.IdArticulo = a.IdArticulo"
                : "X_KQ_TROPA_CUARTEODESP i INNER JOIN X_KR_ARTICULOS a ON i.IdArticulo = a.IdArticulo",
            "FechaAlta", "LTRIM(i.IdArticulo)", "IdComprobante", kLotsSellerIs};
}

QString inStock(Goods goods) {
    return QString("(%1 = '' OR %1 IS NULL)").arg(sourceOf(goods).voucher);
}

/// Conditions that must all hold, beginning with a range of whole days.
class Conditions {
public:
    Conditions(const QString& dateColumn, const DateRange& dates) {
        add(sql::format("? >= ? AND ? < ?", Raw{dateColumn}, dates.from, Raw{dateColumn}, dates.dayAfter()));
    }

    void add(const QString& condition) { m_all << condition; }
    /// These two add nothing for a filter that is not set.
    void add(const QString& pattern, const QString& text) {
        if (!text.isEmpty())
            add(sql::format(pattern, text));
    }
    void add(const QString& pattern, const std::optional<Currency>& number) {
        if (number)
            add(sql::format(pattern, *number));
    }

    QString text() const { return m_all.join(" AND "); }

private:
    QStringList m_all;
};

/// That the column is one of the values, however many there are.
QString oneOf(const QString& column, const std::vector<Value>& values) {
    QStringList lists;
    for (auto first = values.begin(); first != values.end();) {
        const auto last = first + std::min<std::ptrdiff_t>(kValuesPerList, values.end() - first);
        lists << sql::format("? IN (?)", Raw{column}, sql::list({first, last}));
        first = last;
    }
    return lists.size() == 1 ? lists[0] : '(' + lists.join(" OR ") + ')';
}

Raw lotCondition(const Filters& filters, bool EsOvino) {
    Conditions conditions("t.FechaHoraAlta", filters.dates);
    conditions.add("SUBSTRING(t.DetalleIngreso, 1, 1) = ?", QString(EsOvino ? "O" : "B"));
    conditions.add("LTRIM(t.Comprador) = ?", filters.buyer);
    conditions.add("t.IdTropa = ?", filters.lot);
    conditions.add("t.Anio = ?", filters.year);
    return {conditions.text()};
}

} // namespace

StockQueries::StockQueries(Goods goods, const Filters& filters, const std::vector<Value>& categories)
    : m_goods(goods), m_needsView(!filters.seller.isEmpty() || filters.year.has_value()) {
    const Source source = sourceOf(goods);
    Conditions conditions(source.date, filters.dates);
    conditions.add("LTRIM(Comprador) = ?", filters.buyer);
    if (!categories.empty())
        conditions.add(oneOf(source.category, categories));
    conditions.add("IdPlanilla = ?", filters.sheet);
    conditions.add("IdTropa = ?", filters.lot);
    conditions.add(source.voucher + QString(" = ?"), filters.deliveryNote);
    conditions.add(source.sellerIs, filters.seller);
    conditions.add("Anio = ?", filters.year);
    conditions.add("Zona = ?", filters.zone);
    if (filters.frozenOnly)
        conditions.add("Congelado = 1");
    conditions.add("Kg > 0.001");
    m_filtroWhere = conditions.text();
}

QString StockQueries::allItems() const {
    return QString(" FROM ") + sourceOf(m_goods).from + " WHERE " + m_filtroWhere;
}

QString StockQueries::itemsInStock() const {
    return allItems() + " AND " + inStock(m_goods);
}

QString StockQueries::ownColumnsInStock() const {
    if (m_goods != Goods::Carcasses || m_needsView)
        return itemsInStock();
    return QString(" FROM ") + kHalves + " WHERE " + m_filtroWhere + " AND " + inStock(m_goods);
}

QString StockQueries::card() const {
    if (m_goods == Goods::Carcasses) {
        return "SELECT IdPlanilla, IdTropa, Anio, Comprador, Categoria, Garron, Kg, Fecha, "
               "NroRemito, Zona, Congelado" +
               allItems() + " ORDER BY Fecha, Categoria";
    }
    return "SELECT IdPlanilla, IdTropa, i.IdArticulo AS Categoria, Kg, FechaAlta AS Fecha, "
           "IdComprobante AS NroRemito, Congelado" +
           allItems() + " ORDER BY FechaAlta, i.IdArticulo";
}

QString StockQueries::cardByCategory() const {
    return "SELECT i.IdArticulo AS Categoria, SUM(Kg) AS Kg, SUM(CASE WHEN " + inStock(m_goods) +
           " THEN 0 ELSE Kg END) AS KgSalidas, MAX(FechaAlta) AS Fecha, MAX(IdComprobante) AS NroRemito" + allItems() +
           " GROUP BY i.IdArticulo ORDER BY i.IdArticulo";
}

QString StockQueries::balances() const {
    const QString sums = "SELECT SUM(Kg) AS Kg, COUNT(*) AS Bultos, Congelado, IdTropa, ";
    const QString groups = ownColumnsInStock() + " GROUP BY Congelado, IdTropa, ";
    const QString order = " HAVING SUM(Kg) > 1 ORDER BY ";
    if (m_goods == Goods::Carcasses) {
        // A half's species follows from its category: it is looked up once for each balance, not for each half.
        return "SELECT b.Kg, b.Bultos, b.Congelado, b.IdTropa, b.Categoria, (SELECT TOP 1 a.IdRubro FROM X_KR_ARTICULOS "
               "a WHERE LTRIM(a.IdArticulo) = LTRIM(b.Categoria)) AS Especie FROM (" +
               sums + "Categoria" + groups +
               "Categoria HAVING SUM(Kg) > 1) b ORDER BY Especie, b.IdTropa, b.Categoria, "
               "b.Congelado";
    }
    const QString articleColumns = "i.IdArticulo AS Categoria, a.IdRubro AS Especie, a.Descripcion";
    const QString article = "i.IdArticulo, a.IdRubro, a.Descripcion";
    if (m_goods == Goods::Quarters)
        return sums + articleColumns + groups + article + order + "IdTropa, i.IdArticulo, Congelado";
    return sums + articleColumns + ", FechaElaboracion, SUM(i.Bultos) AS Piezas" + groups + article +
           ", FechaElaboracion" + order + "i.IdArticulo, IdTropa, FechaElaboracion, Congelado";
}

QString StockQueries::detailedBalances() const {
    const QString sums = "SELECT SUM(Kg) AS Kg, COUNT(*) AS Bultos, IdPlanilla, IdTropa, Congelado, ";
    const QString groups = itemsInStock() + " GROUP BY IdPlanilla, IdTropa, Congelado, ";
    if (m_goods == Goods::Carcasses) {
        const QString keys = "Fecha, Anio, Categoria, Descripcion, Comprador, Nombre";
        return sums + keys + groups + keys +
               " HAVING SUM(Kg) > 1 ORDER BY Fecha, IdTropa, Categoria, Comprador, IdPlanilla, Congelado";
    }
    return sums + "CAST(FechaAlta AS date) AS Fecha, i.IdArticulo AS Categoria, a.Descripcion" + groups +
           "CAST(FechaAlta AS date), i.IdArticulo, a.Descripcion "
           "HAVING SUM(Kg) > 1 ORDER BY Fecha, IdTropa, Categoria, IdPlanilla, Congelado";
}

QString StockQueries::weightClasses() const {
    return "SELECT IdTropa, Categoria, Congelado, CAST(Kg AS int) AS Clase, COUNT(*) AS Cantidad, MAX(Kg) AS Mayor" +
           ownColumnsInStock() + " GROUP BY IdTropa, Categoria, Congelado, CAST(Kg AS int)";
}

QString StockQueries::crosstabByBuyer() const {
    // The procedure runs the condition as SQL, so its values end up escaped twice.
    return sql::format("exec pr_crosstab 'VT_TROPA_STOCK', 'LTRIM(COMPRADOR)', 'CATEGORIA,DESCRIPCION', 'KG', 'SUM', "
                       "?, ' ORDER BY CATEGORIA'",
                       ' ' + m_filtroWhere + ' ');
}

QString StockQueries::piecesByBuyer() const {
    return "SELECT LTRIM(Comprador) AS Comprador, Categoria, COUNT(*) AS Cantidad" + itemsInStock() +
           " GROUP BY LTRIM(Comprador), Categoria";
}

QString queries::articlesOf(const QString& species) {
    return sql::format("SELECT IdArticulo FROM X_KR_ARTICULOS WHERE IdRubro = ?", Utilidades::FormatoCodigo(species));
}

QString queries::buyers(const QString& code) {
    const QString filtroComprador = code.isEmpty() ? QString() : sql::format(" WHERE LTRIM(Codigo) = ?", code);
    return "SELECT Codigo, Nombre FROM X_KS_COMPRADORES" + filtroComprador + " ORDER BY Codigo";
}

QString queries::buyerNames(const std::vector<Value>& codes) {
    return sql::format("SELECT Codigo, Nombre FROM X_KS_COMPRADORES WHERE LTRIM(Codigo) IN (?)", sql::list(codes));
}

QString queries::descriptions(const std::vector<Value>& articles) {
    return sql::format("SELECT IdArticulo, Descripcion FROM X_KR_ARTICULOS WHERE LTRIM(IdArticulo) IN (?)",
                       sql::list(articles));
}

QString queries::exitDates(const std::vector<Value>& vouchers) {
    return sql::format(
        "SELECT IdComprobante, Fecha FROM X_KQ_CPTE with(nolock) WHERE TC = 'RM' AND IdComprobante IN (?)",
        sql::list(vouchers));
}

QString queries::lots(const Filters& filters, bool EsOvino) {
    return sql::format("SELECT t.FechaHoraAlta, t.Anio, t.IdTropa, t.IdPlanillaMatanza, t.Comprador, t.NroGuia, "
                       "t.KgVivos, c.Nombre FROM X_KQ_TROPA t LEFT JOIN X_KS_COMPRADORES c ON t.Comprador = c.Codigo "
                       "WHERE ? ORDER BY t.FechaHoraAlta, t.IdTropa",
                       lotCondition(filters, EsOvino));
}

QString queries::weighed(const Filters& filters, bool EsOvino) {
    return sql::format(
        "SELECT r.IdTropa, r.IdPlanilla, r.Categoria, COUNT(*) AS Cantidad, SUM(r.KgD) AS KgD, "
        "SUM(r.KgI) AS KgI FROM (SELECT DISTINCT t.IdTropa, ISNULL(t.IdPlanillaMatanza, 0) AS IdPlanilla "
        "FROM X_KQ_TROPA t WHERE ?) l "
        "INNER JOIN X_KQ_TROPA_ROMANEO r ON r.IdTropa = l.IdTropa AND r.IdPlanilla = l.IdPlanilla "
        "GROUP BY r.IdTropa, r.IdPlanilla, r.Categoria",
        lotCondition(filters, EsOvino));
}

} // namespace stock
