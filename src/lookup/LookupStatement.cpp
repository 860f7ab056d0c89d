#include "lookup/LookupStatement.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/StatementEdits.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

using Utilidades::EstaEnLista;

constexpr int kDefaultRowLimit = 1000;
constexpr auto kArticleTable = "X_KR_ARTICULOS";
constexpr auto kArticleView = "VT_MA_ARTICULOS";

struct Columns {
    QStringList list;
    QString search;
};

struct FixedColumns {
    QStringView table;
    const char* list;
    const char* search;
};

constexpr FixedColumns kFixedColumns[] = {
    {u"X_KS_Unidad", "Descripcion,IdUnidad", "IdUnidad"},
    {u"X_KS_DEPOSITO", "Descripcion,Unidad,IdDeposito", "IdDeposito"},
    {u"X_KS_STATUS", "Descripcion,Tipo,CodigoEstado", "CodigoEstado"},
};

/// The caller's condition, without the WHERE that it may begin with.
QString conditionOf(const LookupRequest& request) {
    const QString where = request.Where.trimmed();
    const auto keyword = tsql::findKeyword(where, "WHERE");
    return keyword && keyword->offset == 0 ? where.mid(keyword->end()) : where;
}

QString select(const Columns& columns, const QString& source, const QString& condition) {
    const QString list = columns.list.isEmpty() ? "*" : columns.list.join(u',');
    const QString statement = selectTop(lookupRowLimit(), list, source, condition);
    return columns.search.isEmpty() ? statement : statement + "ORDER BY " + columns.search;
}

std::optional<QString> maskStatement(const LookupRequest& request, const MascaraConsulta& mask) {
    Columns columns{mask.columnList(), request.CampoBusqueda};
    if (columns.search.isEmpty()) {
        if (columns.list.size() < 2)
            return std::nullopt;
        columns.search = columns.list.first();
    }
    const bool isArticles = sameText(mask.table, QString(kArticleTable));
    QString condition = mask.filter.isEmpty() ? conditionOf(request) : mask.filter;
    if (condition.isEmpty() && isArticles)
        condition = "SUSPENDIDO = 0";
    if (condition.isEmpty() && EstaEnLista(mask.table, {"VT_PROVEEDORES", "VT_CLIENTES"}))
        condition = "Dada_De_Baja = 0";
    return select(columns, (isArticles ? kArticleView : mask.table) + " with(nolock)", condition);
}

/// The table's own columns, last first, without its bookkeeping; a table that cannot be read gives none.
Columns ownColumns(const LookupRequest& request) {
    std::vector<Field> fields;
    ignoringErrors("ownColumns",
                   [&] { fields = gBase().AbrirRecordset("select top 1 * from " + request.Sql).Fields(); });

    const bool showsBookkeeping = EstaEnLista(request.Sql, {"x_kq_mutuales", "X_KQ_TROPA_STOCK"});
    Columns columns{{}, request.CampoBusqueda};
    for (const Field& field : fields) {
        const bool isBookkeeping = EstaEnLista(field.Name, {"ID", "FECHAHORA_MODIFICACION", "FECHAHORA_GRABACION"});
        if (isBookkeeping && !showsBookkeeping)
            continue;
        const QString column = columnReference(field.Name);
        if (isBookkeeping || columns.list.isEmpty() || EstaEnLista(field.Name, {"DESCRIPCION", "NOMBRE", "DETALLE"}))
            columns.search = column;
        columns.list.prepend(column);
    }
    return columns;
}

Columns defaultColumns(const LookupRequest& request) {
    for (const FixedColumns& fixed : kFixedColumns) {
        if (sameText(fixed.table, request.Sql))
            return {{fixed.list}, fixed.search};
    }
    return ownColumns(request);
}

} // namespace

int lookupRowLimit() {
    int limit = 0;
    ignoringErrors("lookupRowLimit", [&] { limit = Utilidades::AEntero(Cfg("TopConsArt")); });
    return limit > 0 ? limit : kDefaultRowLimit;
}

bool hasOwnStatement(const LookupRequest& request) {
    return tsql::hasKeyword(request.Sql, "SELECT");
}

std::optional<QString> lookupStatement(const LookupRequest& request, const std::vector<MascaraConsulta>& masks) {
    if (hasOwnStatement(request))
        return narrowed(tsql::replaceIdentifier(request.Sql, kArticleTable, kArticleView), conditionOf(request));
    if (const auto mask = findMask(masks, request.Sql))
        return maskStatement(request, *mask);
    if (!request.SentenciaOpcional.isEmpty())
        return request.SentenciaOpcional;
    return select(defaultColumns(request), request.Sql, conditionOf(request));
}
