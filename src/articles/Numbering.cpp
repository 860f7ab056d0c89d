#include "articles/Numbering.h"

#include "app/Settings.h"
#include "articles/ArticleStore.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "lookup/ExisteArticulo.h"
#include "platform/forms/Guards.h"
#include "platform/text/Regional.h"

namespace articles {

namespace {

using Utilidades::ADoble;

constexpr int kMostDigits = 7;
constexpr int kUsualScaleDigits = 5;

QString after(double code) {
    return QString::number(code + 1, 'f', 0);
}

/// Trimmed; empty when there is none. A code such as 1e5 would read as a number that it is not.
QString highestNumericCode(const QString& condition = {}) {
    const Recordset highest =
        gBase().query("SELECT MAX(IDARTICULO) AS MAXIMO FROM X_KR_ARTICULOS" + QString(DB_Dll::kHeldForUpdate) +
                      "WHERE SUBSTRING(IDARTICULO,1,1) = ' ' AND CHARINDEX('e',IDARTICULO,1) = 0" + condition);
    return highest[0].toText().trimmed();
}

/// The first gap above code 1; nothing when there are no such codes.
std::optional<QString> BuscarCodigoLibre() {
    Pacer pacer;
    std::optional<double> previous;
    for (const Recordset& row :
         gBase().query(sql::format("SELECT IDARTICULO FROM X_KR_ARTICULOS "
                                   "WHERE IDARTICULO > ? AND LEFT(IDARTICULO,1) = ' ' ORDER BY IDARTICULO",
                                   storedArticleCode("1")))) {
        pacer.yield();
        const QString code = row[0].toText().trimmed();
        if (previous && regional::isDigits(code) && ADoble(code) != *previous + 1)
            break;
        previous = ADoble(code);
    }
    if (!previous)
        return std::nullopt;
    if (ExisteArticulo({.Codigo = after(*previous)}))
        return after(gBase().BuscaUltimoCodigo(kArticles, "IDARTICULO"));
    return after(*previous);
}

} // namespace

QString nextArticleCode(const std::function<void(const QString&)>& searching) {
    const QString highest = highestNumericCode();
    QString candidate = after(ADoble(highest)).rightJustified(highest.size(), u'0');
    if (candidate.size() > kMostDigits)
        candidate = BuscarCodigoLibre().value_or(candidate);

    while (gBase().ExisteEnTabla(kArticles, candidate, "IdArticulo", {.throws = true})) {
        const QString above = highestNumericCode(sql::format(" AND IDARTICULO > ?", storedArticleCode(candidate)));
        const QString last = ADoble(above) > ADoble(candidate) ? above : candidate;
        const QString next = after(ADoble(last)).rightJustified(last.size(), u'0');
        // Beyond 15 digits adding 1 no longer changes the number.
        if (ADoble(next) <= ADoble(candidate))
            throw overflowError();
        candidate = next;
        if (searching)
            searching(candidate);
    }
    return storedArticleCode(candidate);
}

int scaleLabelDigits() {
    const auto digits = static_cast<int>(Cfg("TIPOEAN").count(u'C', Qt::CaseInsensitive));
    return digits > 0 ? digits : kUsualScaleDigits;
}

QString scaleBarCode(const QString& articleCode, int digits) {
    const auto number = regional::parseInteger(articleCode);
    return number ? QString::number(*number).rightJustified(digits, u'0') : articleCode.trimmed();
}

} // namespace articles
