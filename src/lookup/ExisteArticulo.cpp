#include "lookup/ExisteArticulo.h"

#include "app/ProgramState.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Regional.h"

namespace {

/// A prefix, its mark and a code need at least this many characters.
constexpr int kShortestPrefixed = 3;
/// No bar code is this short.
constexpr int kLongestShortCode = 3;

struct PackBarcode {
    const char* column;
    const char* unit;
};

constexpr PackBarcode kPackBarcodes[] = {{"CODIGOBARRADUN", "UD_TTE"},
                                         {"CODIGOBARRA1", "UMCB1"},
                                         {"CODIGOBARRA2", "UMCB2"},
                                         {"CODIGOBARRA3", "UMCB3"},
                                         {"CODIGOBARRA4", "UMCB4"}};

/// Bar codes are longer than any number that the program counts with.
bool readsAsNumber(const QString& text) {
    const QString bare = text.trimmed();
    return regional::isDigits(bare.startsWith(u'-') ? bare.mid(1) : bare) || regional::parseNumber(bare);
}

/// One resolution: each try leaves its rows in the result.
class Resolver {
public:
    Resolver(const ArticleRequest& request, ArticleResult& result) : m_request(request), m_result(result) {}

    void resolve() {
        m_result = {.Codigo = m_request.Codigo};
        const bool direct = m_request.BusquedaDirecta && code().size() > kLongestShortCode;
        const bool counted = takeQuantity();
        takeLot();
        if (isBlank(code()))
            return;

        bool found = direct && (by("IDARTICULO") || by("codigobarra"));
        if (!found && !counted)
            dropLabelSign();
        found = found || byOwnCodes(direct) || bySupplierCodes();
        if (!found)
            return;
        code() = m_result.Rs["IdArticulo"].toText();
        m_result.Descripcion = m_result.Rs["Descripcion"].toText();
        m_result.found = true;
    }

private:
    QString& code() { return m_result.Codigo; }

    /// "3*123" is three of article 123.
    bool takeQuantity() {
        const qsizetype star = code().indexOf(u'*');
        if (star < 0 || code().size() < kShortestPrefixed)
            return false;
        const Currency quantity = Utilidades::ANumero(code().left(star));
        m_result.Cantidad = quantity;
        if (quantity == 0)
            return false;
        code() = code().mid(star + 1).trimmed();
        return true;
    }

    /// "12A456" is article 456 of lot 12.
    void takeLot() {
        const bool assignsLots =
            gSettings().gAsignacionAutomaticaDeLoteING || gSettings().gAsignacionAutomaticaDeLoteINGOP;
        const qsizetype mark = code().indexOf(u'A', 0, Qt::CaseInsensitive);
        if (!assignsLots || mark < 0 || code().size() < kShortestPrefixed)
            return;
        const QString lot = code().left(mark);
        const QString rest = code().mid(mark + 1);
        if ((lot.isEmpty() || readsAsNumber(lot)) && readsAsNumber(rest)) {
            m_result.Lote = lot.trimmed();
            code() = rest.trimmed();
        }
    }

    /// A scale's label may come behind a minus sign.
    void dropLabelSign() {
        constexpr int kSignedUpc = 13;
        constexpr int kSignedEan = 14;
        const bool isLabel = (code().size() == kSignedUpc && code().startsWith("-0")) ||
                             (code().size() == kSignedEan && code().startsWith("-2"));
        if (isLabel && readsAsNumber(code()))
            code().remove(0, 1);
    }

    bool byOwnCodes(bool barcodeFirst) {
        if ((!barcodeFirst && by("IDARTICULO")) || by("codigobarra"))
            return true;
        for (const PackBarcode& barcode : kPackBarcodes) {
            if (by(barcode.column, QString(", ISNULL(%1,IDUNIDAD) AS IDUNIDAD").arg(barcode.unit)))
                return true;
        }
        return barcodeFirst && by("IDARTICULO");
    }

    bool bySupplierCodes() {
        if (isBlank(m_request.CuentaProveedor))
            return false;
        const bool found = takePriceListId() ? by("IDARTICULO") : bySupplierCode(storedArticleCode(code()));
        return found || (code().contains(u'.') && bySupplierCode(code().trimmed()));
    }

    bool takePriceListId() {
        const bool listed = !isBlank(m_request.IdLista) &&
                            open(sql::format("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase "
                                             "FROM X_KR_PRECIOS "
                                             "WHERE IDARTICULOPROVEEDOR = ? and IDLISTA = ? AND TIPOLISTA = 'C'",
                                             storedArticleCode(code()), Utilidades::FormatoCodigo(m_request.IdLista)));
        if (listed)
            code() = m_result.Rs["IdArticulo"].toText();
        return listed;
    }

    bool bySupplierCode(const QString& supplierCode) {
        return openArticle(sql::format("CodigoArtProveedor = ? and CuentaProveedor = ?", supplierCode,
                                       m_request.CuentaProveedor.trimmed()));
    }

    bool by(const char* column, const QString& moreColumns = {}) {
        return openArticle(sql::format("? = ?", sql::Raw{column}, storedArticleCode(code())), moreColumns);
    }

    bool openArticle(const QString& condition, const QString& moreColumns = {}) {
        return open("SELECT *,IDUNIDAD AS UDBASE" + moreColumns + " FROM X_KR_ARTICULOS WHERE " + condition);
    }

    bool open(const QString& statement) {
        m_result.Rs = gBase().AbrirRecordset(statement);
        if (m_result.Rs.Eof())
            return false;
        m_result.UdBase = m_result.Rs["UdBase"].toText();
        return true;
    }

    const ArticleRequest& m_request;
    ArticleResult& m_result;
};

} // namespace

ArticleResult ExisteArticulo(const ArticleRequest& request) {
    ArticleResult result;
    const auto resolve = [&] { Resolver(request, result).resolve(); };
    runStep(reportedAs("ExisteArticulo"), resolve);
    return result;
}
