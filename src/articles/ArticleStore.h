#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The rows of X_KR_ARTICULOS and X_KR_PRECIOS. Whatever fails throws, unless it answers whether it was written.

#include "app/ListaCampos.h"
#include "articles/Article.h"
#include "articles/Prices.h"
#include "platform/data/Recordset.h"

namespace articles {

inline constexpr const char* kArticles = "X_KR_ARTICULOS";
/// Why a save of a loaded article is refused.
inline constexpr const char* kChangedElsewhere =
    "Otra estación modificó este artículo desde que usted lo cargó. Vuelva a cargarlo.";

/// These are at `Eof` when there is no such article.
Recordset findByCode(const QString& code);
Recordset findByBarCode(const QString& barCode);
/// The article that saving `typed` would change: the one with its bar code or, when it has none, with its description.
/// Of several, `preferredCode` wins.
Recordset findSaveTarget(const Article& typed, const QString& preferredCode);

/// The price of the article `row` on the sale list; failing that, its own. Null when it has neither.
Value salePrice(const Recordset& row, const QString& list);
bool isSupplierCodeInUse(const QString& account, const QString& supplierCode);

/// An article as it was read, with its price row on the sale list when it had one.
struct LoadedRows {
    LoadedRecord article = {};
    /// The list whose row was read; nothing when none was.
    std::optional<QString> list = {};
    LoadedRecord price = {};
};
/// The article `row`, and its price row on `list` when that is not empty.
LoadedRows loadedArticle(const Recordset& row, const QString& list);

/// These three throw the database's refusal, for the caller to tell once its transaction is gone.
void insertArticle(const Article& article, const PriceTarget& prices);
void insertListPrice(const Article& article, const PriceTarget& prices);
/// The article and its price row, every column, only while neither holds anything else than `loaded` read: another
/// station's change, and a price row that it added, are refused.
void updateArticle(const Article& article, const PriceTarget& prices, const LoadedRows& loaded);

/// Records that the picture is now the file `path`.
void recordPictureFile(const Article& article, const QString& path);
void recordScaleBarCode(const Article& article);
/// Where the plant has asked for it, makes the row's number its bar code.
void applyAutomaticBarCode(const Article& article);

} // namespace articles
