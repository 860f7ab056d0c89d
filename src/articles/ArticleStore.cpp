#include "articles/ArticleStore.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "app/Logs.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"

namespace articles {

namespace {

using Utilidades::FormatoCodigo;

constexpr const char* kPrices = "X_KR_PRECIOS";
constexpr const char* kSaleList = "V";
constexpr const char* kLocalCurrency = "   1";
constexpr int kPathWidth = 150;

/// The sibling programs store no apostrophes.
QString plain(const QString& text) {
    return Utilidades::QuitarCaracteres(text, u"'").trimmed();
}

QString articleKey(const Article& article) {
    return sql::format("IdArticulo = ?", article.IdArticulo);
}

QString priceKey(const QString& articleCode, const QString& list) {
    return sql::format("IdArticulo = ? AND IdLista = ? AND TipoLista = ?", articleCode, list, kSaleList);
}

/// The columns that a new and a changed article share.
ListaCampos articleColumns(const Article& article, const PriceTarget& prices) {
    ListaCampos columns;
    columns.addVerbatim("IdArticulo", article.IdArticulo)
        .addVerbatim("Descripcion", plain(article.Descripcion))
        .addVerbatim("CodigoBarra", storedArticleCode(plain(article.CodigoBarra)))
        .addVerbatim("IdUnidad", FormatoCodigo(article.Unidad.code))
        .addVerbatim("IdRubro", FormatoCodigo(article.Rubro.code))
        .addVerbatim("IdTipo", FormatoCodigo(article.Tipo.code))
        .AgregaCampo("Costo", article.Costo)
        .AgregaCampo(prices.saleColumn, article.Precio)
        .AgregaCampo("TasaIVA", article.TasaIVA)
        .AgregaCampo("Exento", article.Exento)
        .AgregaCampo("Pesable", article.Pesable)
        .AgregaCampo("CuentaProveedor", article.CuentaProveedor)
        .addVerbatim("CodigoArtProveedor", storedArticleCode(plain(article.CodigoArtProveedor)))
        // The stored picture's path follows, so a long source path must not cost the save.
        .AgregaCampo("RutaImagen", article.RutaImagen.size() > kPathWidth ? QString() : article.RutaImagen)
        .AgregaCampo("DesdeTrigger", 0);
    if (!prices.supplierColumn.isEmpty())
        columns.AgregaCampo(prices.supplierColumn, article.Costo);
    return columns;
}

/// The columns that every write of a price row sets.
ListaCampos priceColumns(const Article& article, const PriceTarget& prices) {
    ListaCampos columns;
    columns.AgregaCampo("Nombre", priceListName(prices.list))
        .AgregaCampo("TipoLista", kSaleList)
        .addVerbatim("DescripcionArticulo", plain(article.Descripcion))
        .AgregaCampo("Costo", article.Costo)
        .AgregaCampo("Utilidad", article.Utilidad)
        .AgregaCampo(prices.saleColumn, article.Precio)
        .AgregaCampo("DesdeTrigger", 0);
    return columns;
}

QString priceInsert(ListaCampos columns, const Article& article, const PriceTarget& prices) {
    columns.addVerbatim("IdLista", prices.list).addVerbatim("IdArticulo", article.IdArticulo);
    return ArmaSentenciaSQL(columns, kPrices);
}

ListaCampos articleUpdateColumns(const Article& article, const PriceTarget& prices) {
    ListaCampos columns = articleColumns(article, prices);
    // The key finds the row, and is never written by its update.
    columns.without("IdArticulo").AgregaCampo("IdFamilia", article.IdFamilia);
    return columns;
}

ListaCampos changedPriceColumns(const Article& article, const PriceTarget& prices) {
    ListaCampos columns = priceColumns(article, prices);
    columns.AgregaCampo("IdMoneda", kLocalCurrency)
        .addVerbatim("Rubro", FormatoCodigo(article.Rubro.code))
        .addVerbatim("IdUnidad", FormatoCodigo(article.Unidad.code));
    return columns;
}

/// What the update of an existing price row writes.
ListaCampos updatedPriceColumns(const Article& article, const PriceTarget& prices) {
    ListaCampos columns = changedPriceColumns(article, prices);
    if (!prices.supplierColumn.isEmpty())
        columns.AgregaCampo(prices.supplierColumn, article.Costo);
    return columns;
}

Recordset priceRow(const QString& articleCode, const QString& list) {
    return gBase().query("SELECT * FROM X_KR_PRECIOS WHERE " + priceKey(articleCode, list));
}

/// That the row holds exactly what `columns` write, but for the bookkeeping.
QString holdsAll(const ListaCampos& columns) {
    QStringList held;
    for (qsizetype i = 0; i < columns.columns().size(); ++i) {
        if (!sameText(columns.columns()[i], u"DesdeTrigger"))
            held << holdsExactly(columns.columns()[i], columns.values()[i]);
    }
    return held.join(" AND ");
}

QString changedPriceStatement(const Article& article, const PriceTarget& prices, const LoadedRows& rows) {
    const LoadedRecord& loaded = rows.list == prices.list ? rows.price : LoadedRecord();
    const QString key = priceKey(article.IdArticulo, prices.list);
    if (loaded.isEmpty()) {
        const Recordset now = priceRow(article.IdArticulo, prices.list);
        if (now.Eof())
            return priceInsert(changedPriceColumns(article, prices), article, prices);
        // A row that another station added since the article was read, or that was not read, holds what this
        // station never saw; unless it is the one that a save of the article as read adds, which changed nothing.
        // The update finds it only then, and is refused with the batch otherwise, as any other change is.
        const bool untouchedKnown = rows.untouchedPrice && rows.list == prices.list;
        return ArmaSentenciaSQL(updatedPriceColumns(article, prices), kPrices,
                                key + " AND " + (untouchedKnown ? holdsAll(*rows.untouchedPrice) : "1 = 0"),
                                LoadedRecord(now), kChangedElsewhere);
    }
    return ArmaSentenciaSQL(updatedPriceColumns(article, prices), kPrices, key, loaded, kChangedElsewhere);
}

QString byText(const char* column, const QString& sought) {
    return sql::format("SELECT * FROM X_KR_ARTICULOS WHERE LTRIM(RTRIM(?)) = ?", sql::Raw{column}, sought);
}

/// What a save looks its article up by: the bar code or, when it has none, the description.
std::pair<const char*, QString> saveTargetKey(const Article& typed) {
    return isBlank(typed.CodigoBarra) ? std::pair("Descripcion", typed.Descripcion)
                                      : std::pair("CodigoBarra", typed.CodigoBarra);
}

/// The rows whose `column` holds `text`, as typed or as a save would have stored it.
Recordset findByText(const char* column, const QString& text) {
    const auto find = [&](const QString& sought) { return gBase().query(byText(column, sought)); };
    Recordset rows = find(text.trimmed());
    return rows.Eof() && text.contains(u'\'') && !plain(text).isEmpty() ? find(plain(text)) : rows;
}

} // namespace

Recordset findByCode(const QString& code) {
    return findByText("IdArticulo", code);
}

Recordset findByBarCode(const QString& barCode) {
    return findByText("CodigoBarra", barCode);
}

Recordset findSaveTarget(const Article& typed, const QString& preferredCode) {
    const auto [column, text] = saveTargetKey(typed);
    Recordset rows = findByText(column, text);
    if (rows.RecordCount() > 1) {
        while (!rows.Eof() && !sameCode(rows["IdArticulo"].toText(), preferredCode))
            rows.MoveNext();
        if (rows.Eof())
            rows.MoveFirst();
    }
    return rows;
}

QString saveTargetQuery(const Article& typed) {
    const auto [column, text] = saveTargetKey(typed);
    return byText(column, text.trimmed());
}

Value salePrice(const Recordset& row, const QString& list) {
    const QString column = salePriceColumn();
    if (!isBlank(list)) {
        const Recordset listed =
            gBase().query(sql::format("SELECT ? FROM X_KR_PRECIOS WHERE ?", sql::Raw{column},
                                      sql::Raw{priceKey(row["IdArticulo"].toText(), FormatoCodigo(list))}));
        if (!listed.Eof() && !listed[0].isNull())
            return listed[0];
    }
    return row[column];
}

bool isSupplierCodeInUse(const QString& account, const QString& supplierCode) {
    return !gBase()
                .query(sql::format("SELECT IdArticulo FROM X_KR_ARTICULOS "
                                   "WHERE CuentaProveedor = ? AND CodigoArtProveedor = ?",
                                   account, storedArticleCode(plain(supplierCode))))
                .Eof();
}

void insertArticle(const Article& article, const PriceTarget& prices) {
    const QDateTime now = FechaServidor();
    ListaCampos columns = articleColumns(article, prices);
    columns.AgregaCampo("UsaSerie", 0)
        .AgregaCampo("UsaLote", 0)
        .AgregaCampo("Suspendido", 0)
        .AgregaCampo("fhultimocosto", now)
        .AgregaCampo("fhalta", now);
    gBase().execute(ArmaSentenciaSQL(columns, kArticles));
}

void insertListPrice(const Article& article, const PriceTarget& prices) {
    if (prices.list.isEmpty())
        return;
    ListaCampos columns = priceColumns(article, prices);
    columns.AgregaCampo("ConIVA", 1)
        .AgregaCampo(prices.supplierColumn.isEmpty() ? "Precio" : prices.supplierColumn, article.Costo);
    // The price is written once more, in case the database's own processing of the new row has changed it.
    ListaCampos price;
    price.AgregaCampo("DesdeTrigger", 0).AgregaCampo(prices.saleColumn, article.Precio);
    gBase().execute(priceInsert(columns, article, prices));
    gBase().execute(ArmaSentenciaSQL(price, kPrices, priceKey(article.IdArticulo, prices.list)));
}

LoadedRows loadedArticle(const Recordset& row, const QString& list) {
    LoadedRows loaded{.article = LoadedRecord(row)};
    // A failure leaves the price row unread, and a save refuses to write over one.
    ignoringErrors("loadedArticle", [&] {
        if (!list.isEmpty())
            loaded.price = LoadedRecord(priceRow(row["IdArticulo"].toText(), list));
        loaded.list = list;
    });
    return loaded;
}

void normalisedBy(LoadedRows& loaded, const Article& untouched, const PriceTarget& prices) {
    loaded.article.normalisedBy(articleUpdateColumns(untouched, prices));
    if (loaded.list == prices.list && !loaded.price.isEmpty())
        loaded.price.normalisedBy(updatedPriceColumns(untouched, prices));
    else if (loaded.list == prices.list)
        loaded.untouchedPrice = changedPriceColumns(untouched, prices);
}

QStringList articleUpdate(const Article& article, const PriceTarget& prices, const LoadedRows& loaded) {
    // Read before either statement runs: the price row must not be taken for one that another station added.
    const QString price = prices.list.isEmpty() ? QString() : changedPriceStatement(article, prices, loaded);
    QStringList statements{ArmaSentenciaSQL(articleUpdateColumns(article, prices), kArticles, articleKey(article),
                                            loaded.article, kChangedElsewhere)};
    if (!price.isEmpty())
        statements << price;
    return statements;
}

LoadedRecord savedArticle(const Article& article) {
    return LoadedRecord(gBase().query("SELECT * FROM X_KR_ARTICULOS WHERE " + articleKey(article)));
}

namespace {

bool updateAsSaved(const Article& article, const ListaCampos& columns, LoadedRecord& saved) {
    if (GActualizarDatoScript({ArmaSentenciaSQL(columns, kArticles, articleKey(article), saved, kChangedElsewhere)})
            .HuboError)
        return false;
    // The next write after the commit must find the row as this one left it.
    for (qsizetype i = 0; i < columns.columns().size(); ++i)
        saved.storedHere(columns.columns()[i], columns.values()[i]);
    return true;
}

} // namespace

bool recordPictureFile(const Article& article, const QString& path, LoadedRecord& saved) {
    return updateAsSaved(
        article, ListaCampos().addVerbatim("Imagen", {}).addVerbatim("DesdeTrigger", 1).addVerbatim("RutaImagen", path),
        saved);
}

bool recordScaleBarCode(const Article& article, LoadedRecord& saved) {
    return updateAsSaved(
        article, ListaCampos().addVerbatim("DesdeTrigger", 1).addVerbatim("CodigoBarra", article.CodigoBarra), saved);
}

bool applyAutomaticBarCode(const Article& article, LoadedRecord& saved) {
    if (!settingIsYes("CodigoBarraAutomatico") || saved.isEmpty())
        return true;
    return updateAsSaved(
        article, ListaCampos().addVerbatim("CodigoBarra", storedArticleCode(saved.value("id").toText())), saved);
}

bool stillAsSaved(const Article& article, const LoadedRecord& saved) {
    const QString check = "SELECT 1 FROM X_KR_ARTICULOS WHERE " + articleKey(article) + " AND " + saved.unchanged();
    if (!gBase().query(check).Eof())
        return true;
    RegistraErrorSQL(check, {}, native::kRaised, kChangedElsewhere);
    return false;
}

} // namespace articles
