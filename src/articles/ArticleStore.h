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
/// The statement by which that article is looked up, as AUX_ERR records a save refused by what it found.
QString saveTargetQuery(const Article& typed);

/// The price of the article `row` on the sale list; failing that, its own. Null when it has neither.
Value salePrice(const Recordset& row, const QString& list);
bool isSupplierCodeInUse(const QString& account, const QString& supplierCode);

/// An article as it was read, with its price row on the sale list when it had one.
struct LoadedRows {
    LoadedRecord article = {};
    /// The list whose row was read; nothing when none was.
    std::optional<QString> list = {};
    LoadedRecord price = {};
    /// What a save that changed nothing adds as the price row, when the list's row was read and there was none.
    std::optional<ListaCampos> untouchedPrice = {};
};
/// The article `row`, and its price row on `list` when that is not empty.
LoadedRows loadedArticle(const Recordset& row, const QString& list);
/// Counts what a save of `untouched`, the article as the screen has just shown the rows that `loaded` read, writes
/// into them: another station's save that changed nothing on its screen is no change (`LoadedRecord::normalisedBy`).
void normalisedBy(LoadedRows& loaded, const Article& untouched, const PriceTarget& prices);

/// These throw the database's refusal, for the caller to tell once its transaction is gone.
void insertArticle(const Article& article, const PriceTarget& prices);
void insertListPrice(const Article& article, const PriceTarget& prices);
/// The statements that write the article and its price row, every column, only while neither holds anything else than
/// `loaded` read: another station's change, and a price row that it added, are refused by the statement that meets
/// them, which fails its batch.
QStringList articleUpdate(const Article& article, const PriceTarget& prices, const LoadedRows& loaded);
/// The article's row as it is now: read inside the save's transaction, it is the row as the save leaves it.
LoadedRecord savedArticle(const Article& article);

// What follows the commit of a save touches the row only while it still holds what `saved` read, and refuses
// otherwise, as a failed batch that the operator is told of. Each answers whether the row was as saved, and counts
// what it wrote into `saved`.

/// Records that the picture is now the file `path`.
bool recordPictureFile(const Article& article, const QString& path, LoadedRecord& saved);
bool recordScaleBarCode(const Article& article, LoadedRecord& saved);
/// Where the plant has asked for it, makes the row's number its bar code.
bool applyAutomaticBarCode(const Article& article, LoadedRecord& saved);
/// Whether the row still holds what `saved` read: the picture's files go only then. When it does not, the refusal is
/// recorded in AUX_ERR as every refusal of a save is.
bool stillAsSaved(const Article& article, const LoadedRecord& saved);

} // namespace articles
