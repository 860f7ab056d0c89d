#include "lookup/LikeSearch.h"

#include "lookup/StatementEdits.h"
#include "platform/data/Like.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

constexpr QStringView kArticles = u"X_KR_ARTICULOS";
constexpr QStringView kArticlesInStock = u"STK_MA_ARTICULOS";
constexpr QStringView kCustomers = u"VT_CLIENTES";
constexpr QStringView kSuppliers = u"VT_PROVEEDORES";
constexpr QStringView kContacts = u"MA_CONTACTOS";
constexpr QStringView kRecipients = u"MA_DESTINATARIOS";
constexpr QStringView kLots = u"X_KQ_TROPA";
constexpr auto kActiveAccount = "Dada_De_Baja = 0";
constexpr auto kNoticeTitle = "Aviso al Operador";

struct Kind {
    QStringView table;
    const char* key;
    /// Ends the warning about a missing mask.
    const char* name = "";
    /// The columns that stand in for a missing mask.
    const char* fallback = "";
};

constexpr Kind kKinds[] = {
    {kCustomers, "CODIGO", "Clientes"},
    {kSuppliers, "CODIGO", "Proveedores"},
    {kContacts, "idContacto", "Contactos"},
    {u"MA_CUENTAS", "CODIGO", "Cuentas"},
    {kLots, "DTE", "Tropas"},
    {u"X_KS_TECNICOS", "IDTECNICO", "Técnicos"},
    {u"VT_MAPINFO_CALLES", "STREET", "", "STREET"},
    {u"MAPINFO_LOCALIDADES", "LOCALIDAD", "", "LOCALIDAD,PARTIDO,Cod_postal"},
    {u"X_KR_EMAIL", "EVENTO", "", "Evento"},
};

/// The kind of any other table, whose key is its search column.
constexpr Kind kGeneric{u"", ""};

const Kind& kindOf(const QString& table) {
    const auto* kind = std::ranges::find_if(kKinds, [&](const Kind& each) { return sameText(each.table, table); });
    return kind == std::end(kKinds) ? kGeneric : *kind;
}

/// A request with its text and filter settled.
struct Search {
    QString table;
    QString text;
    QString filter;
    const std::vector<MascaraConsulta>& masks;
    const LikeSettings& settings;

    QString holdsText(const QString& column) const { return likeCondition(column, u'%' + text.trimmed() + u'%'); }
    /// The filter, and `match` when there is a text.
    QString condition(const QString& match) const {
        return tsql::bothConditions(text.isEmpty() ? QString() : match, filter);
    }
    QString statement(const QStringList& columns, const QString& condition, const QString& join = {}) const {
        return selectTop(settings.rowLimit, columns.join(u','), table + " with(nolock)" + join, condition);
    }
};

/// The columns of the table's mask; none without one. The stock view may borrow the articles' mask.
QStringList CamposConsultaArticulos(const QString& table, const Search& search) {
    const bool isStockView = sameText(table, kArticlesInStock);
    for (const MascaraConsulta& mask : search.masks) {
        const bool borrowed = isStockView && sameText(mask.table, kArticles);
        if (!borrowed && !sameCode(mask.table, table))
            continue;
        QStringList columns = mask.columnList();
        if (isStockView || sameText(table, kArticles)) {
            for (QString& column : columns)
                column.prepend(table.toUpper() + u'.');
        }
        if (borrowed)
            columns << "Deposito";
        if (borrowed && search.settings.stockColumns)
            columns << "Stock"
                    << "PuntoPedido";
        return columns;
    }
    return {};
}

QString articleMatch(const Search& search, const QString& column, bool byCode) {
    if (!search.settings.articleContains)
        return likeCondition(column, search.text.trimmed() + u'%');
    if (byCode)
        return search.holdsText(column);
    return likeCondition(column, u'%' + Utilidades::Reemplazar(search.text, " ", "%") + u'%');
}

LikeSearch articleSearch(Search search, bool byCode) {
    if (search.settings.articleTextRequired && isBlank(search.text))
        return {Message{"Atención, por la gran cantidad de Artículos existentes al consultar se debe ingresar al menos "
                        "parte de la clave...",
                        kNoticeTitle, Icon::Question}};

    QString join;
    if (mentions(search.filter, "idlista"))
        join = " LEFT OUTER JOIN X_KR_Precios ON " + search.table + ".IdArticulo = X_KR_Precios.IdArticulo";
    if (byCode && !search.text.isEmpty())
        search.filter = "SUSPENDIDO = 0";

    QStringList columns = CamposConsultaArticulos(search.table, search);
    const QString searchColumn = byCode ? search.table + ".IdArticulo" : columns.value(0, "DESCRIPCION");
    if (columns.isEmpty())
        columns << "*";
    if (search.settings.articleImages)
        columns << (sameText(search.table, kArticlesInStock) ? "STK_MA_ARTICULOS.RutaImagen" : "RutaImagen");
    if (mentions(search.filter, "idlista"))
        columns.replaceInStrings(search.table + ".PRECIO", "X_KR_PRECIOS.PRECIO", Qt::CaseInsensitive);

    const QString condition = search.condition(articleMatch(search, searchColumn, byCode));
    return {.lookup = LookupRequest{search.statement(columns, condition, join), "IDARTICULO"}};
}

LikeSearch recipientSearch(const Search& search) {
    // Not "+", which Oracle takes for a sum when the codes are digits. Both servers join a Null part as an empty one.
    const QString everyone = "SELECT Nombre, Domicilio, CONCAT(Cliente, Codigo, Sucursal) AS Id FROM ma_destinatarios";
    return {.lookup = LookupRequest{narrowed(everyone, search.condition(search.holdsText("Nombre"))), "ID"}};
}

/// Only the customers are listed all the same, whole.
LikeSearch searchWithoutColumns(Search search, const Kind& kind) {
    const QString subject = &kind == &kGeneric ? search.table : kind.name;
    LikeSearch plan{Message{"No hay seleccionados campos personalizados para la consulta de " + subject, kNoticeTitle,
                            Icon::Critical}};
    if (kind.table == kCustomers) {
        search.table = kCustomers.toString();
        plan.lookup = {search.statement({"*"}, {}), kind.key};
    }
    return plan;
}

LikeSearch maskedSearch(Search search) {
    const QString maskTable = sameText(search.table, u"VT_CLIENTESvs") ? kCustomers.toString() : search.table;
    const Kind& kind = kindOf(maskTable);
    QStringList columns = CamposConsultaArticulos(maskTable, search);
    if (columns.isEmpty() || columns == QStringList{"*"})
        columns = QString(kind.fallback).split(u',', Qt::SkipEmptyParts);
    if (columns.isEmpty())
        return searchWithoutColumns(search, kind);

    LookupRequest lookup{.CampoDevuelto = &kind == &kGeneric ? columns.first() : kind.key};
    QString match = search.holdsText(columns.first());
    if (kind.table == kCustomers) {
        match += " OR " + search.holdsText("NUMERO_DOCUMENTO");
        search.filter = tsql::bothConditions(search.filter, kActiveAccount);
    } else if (kind.table == kSuppliers && isBlank(search.filter)) {
        search.filter = kActiveAccount;
    } else if (kind.table == kContacts && !Utilidades::EstaEnLista(kind.key, columns)) {
        columns << kind.key;
    } else if (kind.table == kLots) {
        // Several lots can share a DT-e, so only the id tells which one was chosen.
        match = search.holdsText("DTe");
        columns << "id";
        lookup.CmpsDevueltos = {"DTE", "id"};
    }
    lookup.Sql = search.statement(columns, search.condition(match));
    return {.lookup = lookup};
}

} // namespace

QString filterTableOf(const LikeRequest& request) {
    return sameText(request.Tabla, kArticlesInStock) ? kArticles.toString() : request.Tabla;
}

LikeSearch planLikeSearch(const LikeRequest& request, const std::vector<MascaraConsulta>& masks,
                          const LikeSettings& settings) {
    const QString table = filterTableOf(request);
    const MascaraConsulta mask = findMask(masks, table).value_or(MascaraConsulta());
    const Search search{.table = request.Tabla,
                        .text = Utilidades::EstaEnLista(request.Texto, settings.titles) ? QString() : request.Texto,
                        .filter = tsql::bothConditions(mask.filter, request.Filtro),
                        .masks = masks,
                        .settings = settings};
    LikeSearch planned = sameText(table, kArticles)     ? articleSearch(search, request.PorCodigo)
                         : sameText(table, kRecipients) ? recipientSearch(search)
                                                        : maskedSearch(search);
    if (planned.lookup && !mask.filter.isEmpty())
        planned.lookup->mask = mask.table;
    return planned;
}

LikeResult likeResultOf(const LikeRequest& request, const LookupResult& chosen) {
    const QString key = chosen.key();
    if (key.isEmpty())
        return {};
    if (sameText(request.Tabla, kLots))
        return {.Resultado = key, .Extra1 = chosen.Valores.value(1).trimmed()};
    if (sameText(request.Tabla, kRecipients)) {
        constexpr int kCustomerWidth = 4;
        constexpr int kCodeWidth = 16;
        constexpr int kBranchWidth = 6;
        return {.Resultado = key.mid(kCustomerWidth, kCodeWidth).trimmed(),
                .Extra1 = key.mid(kCustomerWidth + kCodeWidth, kBranchWidth).trimmed(),
                .Extra3 = key.left(kCustomerWidth).trimmed()};
    }
    return {key};
}
