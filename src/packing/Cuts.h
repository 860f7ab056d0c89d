#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// What a box may hold. An entry of the cut list reads "description ¦ code", but the operator may type any text there.

#include <QStringList>

#include <optional>

namespace packing {

inline constexpr const char* kSixCuts = "6C";
/// No article: its boxes hold one of `kOvineQuarters`.
inline constexpr const char* kThreeCuts = "3C";
/// In the order in which their labels print.
inline constexpr const char* kOvineQuarters[] = {"COC", "COD", "COT"};

/// Whether an order whose header holds this cut code is ovine.
bool isOvineCut(const QString& code);

/// The text of the cut list, taken apart.
class CutText {
public:
    explicit CutText(QString text) : m_text(std::move(text)) {}
    /// The entry of an article.
    static CutText of(const QString& description, const QString& article);

    const QString& text() const { return m_text; }
    /// Whether it is long enough to give a product.
    bool namesProduct() const;
    QString name() const;
    /// What the order's header keeps.
    QString code() const;
    /// What goes on the boxes.
    QString article() const;
    /// What the quarters keep of a printing.
    QString labelCode() const;
    /// A short typed text as an entry: of the article so described, else with the code "*".
    CutText normalized() const;

private:
    QString tail(qsizetype lengthWithoutBar) const;

    QString m_text;
};

/// The entries of the cut list: two fixed ones for an ovine order, else the deboning articles.
QStringList cutEntries(bool ovine);
/// The first entry with this code; -1 when there is none.
int IndiceCorte(const QStringList& entries, const QString& code);

/// The product list while it does not show the cuts.
struct ArticleList {
    QString caption;
    /// Each as `articleText` gives it.
    QStringList entries;
};
ArticleList offeredArticles();

/// "code - description"
QString articleText(const QString& code, const QString& description);
/// The code of such a text; the whole text when it has no " - ".
QString codeOfArticleText(const QString& text);
QString articleDescription(const QString& code);

/// Whether a typed code may go on the boxes of an order.
struct ProductCheck {
    /// Empty when it may.
    QString refusal = {};
    bool outsideDeboning = false;
    std::optional<CutText> entry = {};
};
ProductCheck checkProduct(const QString& code, bool ovine);

/// Lets the operator pick a product; empty after a cancel.
QString pickProduct(bool ovine);

} // namespace packing
