#include "lookup/SimilarArticles.h"

#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "lookup/LookupList.h"
#include "platform/forms/Units.h"
#include "platform/text/Regional.h"

namespace {

constexpr int kIdColumn = 1;
constexpr int kDescriptionColumn = 2;

constexpr GridColumn kColumns[] = {
    {"", 100},
    {"IdArticulo", 1500, Qt::AlignLeft},
    {"Descripción ARTICULOS SIMILARES", 5000},
    {"Stock", 1500, Qt::AlignLeft},
    {"Abreviada", 2000},
    {"Marca", 3500},
    {"Cod.Prov", 3000},
};

// In twips.
constexpr int kLeftMargin = 600;
constexpr int kMargins = 1800;
constexpr int kHeight = 1900;

constexpr auto kHasPair = "select idarticulo1 from b_articulos_equivalencias where idarticulo1 = ? OR idArticulo2 = ?";

// The sources do not share a collation.
constexpr auto kEquivalents = R"(
SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,isnull(CANTIDADUD,0) AS CANTIDADUD,CodigoArtProveedor,
       Precio1 AS PRECIO
FROM (SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, DescrTipo, m.CodigoArtProveedor,
             r.Precio1
      FROM dbo.VT_RubroTipoArtDesc AS r
      RIGHT OUTER JOIN dbo.X_KR_ARTICULOS AS m
        ON r.IDARTICULO COLLATE Latin1_General_CI_AI = m.IDARTICULO COLLATE Latin1_General_CI_AI
      RIGHT OUTER JOIN dbo.b_articulos_equivalencias AS e
        ON e.IdArticulo1 COLLATE Latin1_General_CI_AI = m.IDARTICULO COLLATE Latin1_General_CI_AI
        OR e.IdArticulo2 COLLATE Latin1_General_CI_AI = m.IDARTICULO COLLATE Latin1_General_CI_AI
      LEFT OUTER JOIN dbo.Stk_Stock_UDKG AS s
        ON s.IDArticulo COLLATE Latin1_General_CI_AI = m.IDARTICULO COLLATE Latin1_General_CI_AI
      WHERE e.IdArticulo1 = ? OR e.IdArticulo2 = ?) AS A
WHERE IDARTICULO <> ?)";

} // namespace

SimilarArticles::SimilarArticles(LookupList& list) : FlexGrid("MSFlexGrid1"), m_list(list) {
    setParent(list.window());
    setHighlight(Highlight::Row);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    hide();
}

void SimilarArticles::TieneSimilares() {
    hide();
    const int row = m_list.selectedRow();
    const QString id = storedArticleCode(row ? m_list.cell(row, "idarticulo") : QString());
    if (isBlank(id))
        return;
    // The database's own box has told of a failure.
    ignoringErrors("SimilarArticles.TieneSimilares", [&] {
        if (gBase().AbrirRecordset(sql::format(kHasPair, id, id)).Eof())
            return;
        CargaArticulosSimilares(id);
        placeBesideRow();
        show();
        raise();
    });
}

void SimilarArticles::CargaArticulosSimilares(const QString& storedId) {
    reset(kColumns);
    for (const Recordset& article : gBase().AbrirRecordset(sql::format(kEquivalents, storedId, storedId, storedId))) {
        addRow({"", article["IdArticulo"].toText().trimmed(), article["Descripcion"].toText(),
                regional::formatNumber(article["CantidadUd"].toCurrency()), article["Descripabrev"].toText(),
                article["Marca"].toText(), article["codigoArtProveedor"].toText().trimmed()});
    }
    const bool any = Rows() > 1;
    const int last = addRow({"", "", any ? "* DOBLE CLIC PARA ELEGIR *" : ""});
    setCellForeColor(last, kDescriptionColumn, Qt::red);
    setCurrentCell(1, kIdColumn);
}

void SimilarArticles::placeBesideRow() {
    const QRect list(m_list.mapTo(parentWidget(), QPoint()), m_list.size());
    const QRect row = m_list.cellRect(m_list.selectedRow(), 1).translated(list.topLeft());
    const int height = forms::scaled(kHeight);
    const int gap = row.height() / 2;
    const int top = row.center().y() > list.center().y() ? row.top() - gap - height : row.bottom() + gap;
    setGeometry(list.left() + forms::toPixels(kLeftMargin), top, list.width() - forms::toPixels(kMargins), height);
}

QString SimilarArticles::currentArticle() const {
    return Row() > 0 ? TextMatrix(Row(), kIdColumn) : QString();
}
