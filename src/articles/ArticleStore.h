#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The rows of X_KR_ARTICULOS and X_KR_PRECIOS. Whatever fails throws, unless it answers whether it was written.

#include "app/ListaCampos.h"
#include "articles/Article.h"
#include "articles/Prices.h"
#include "platform/data/Recordset.h"

namespace articles {

inline constexpr const char* kArticles = "X_KR_ARTICULOS";

/// These are at `Eof` when there is no such article.
Recordset findByCode(const QString& code);
Recordset findByBarCode(const QString& barCode);
/// The article that saving `typed` would change: the one with its bar code or, when it has none, with its description.
/// Of several, `preferredCode` wins.
Recordset findSaveTarget(const Article& typed, const QString& preferredCode);

/// The price of the article `row` on the sale list; failing that, its own. Null when it has neither.
Value salePrice(const Recordset& row, const QString& list);
bool isSupplierCodeInUse(const QString& account, const QString& supplierCode);

/// An article as the screen loaded it, with its price row when it has one on the sale list.
struct LoadedRows {
    LoadedRecord article = {};
    LoadedRecord price = {};
};
/// `shown` is what the screen holds right after loading the article `row`.
LoadedRows loadedArticle(const Article& shown, const Recordset& row, const PriceTarget& prices);

/// These two throw the database's refusal, for the caller to tell once its transaction is gone.
void insertArticle(const Article& article, const PriceTarget& prices);
void insertListPrice(const Article& article, const PriceTarget& prices);
/// The article and its price row, both or neither: of each, the columns that differ from `loaded`, and only while
/// no other station has changed one of them since. A refusal is shown, after its batch is rolled back.
[[nodiscard]] bool updateArticle(const Article& article, const PriceTarget& prices, const LoadedRows& loaded);

/// Records that the picture is now the file `path`.
void recordPictureFile(const Article& article, const QString& path);
void recordScaleBarCode(const Article& article);
/// Where the plant has asked for it, makes the row's number its bar code.
void applyAutomaticBarCode(const Article& article);

} // namespace articles
