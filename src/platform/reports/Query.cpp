#include "platform/reports/Query.h"

#include "platform/data/Sql.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/Template.h"
#include "platform/reports/Tokens.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

namespace reports {
namespace {

using tsql::TokenKind;

/// Bare where it can be, because Oracle takes a quoted name letter for letter.
sql::Raw identifier(const QString& word) {
    return tsql::isReserved(word) ? sql::name(word) : sql::Raw{word};
}

QString takeField(Tokens& tokens, const Template& layout) {
    tokens.expect("{");
    const QString table = tokens.take(TokenKind::Word);
    tokens.expect(".");
    QString field = tokens.take(TokenKind::Word);
    tokens.expect("}");
    if (!sameText(table, layout.sourceName))
        throw Error(kBadRequest, "El reporte " + layout.name + " no usa la tabla " + table);
    return field;
}

QString sourceOf(const Template& layout) {
    if (layout.source.isEmpty())
        return layout.sourceName;
    const bool isQuery = tsql::hasKeyword(layout.source, "SELECT");
    return (isQuery ? '(' + layout.source + ')' : layout.source) + ' ' + layout.sourceName;
}

QString conditionOf(const QString& selection, const Template& layout) {
    if (isBlank(selection))
        return {};
    Tokens tokens(selection, kBadRequest);
    QStringList tests;
    do {
        const QString field = takeField(tokens, layout);
        tokens.expect("=");
        tests << sql::format("? = ?", identifier(field), tokens.takeLiteral());
    } while (tokens.accept("AND"));
    tokens.expectEnd();
    return tests.join(" AND ");
}

SortField sortFieldOf(const QString& text, const Template& layout) {
    Tokens tokens(text, kBadRequest);
    const bool descending = !tokens.accept("+") && tokens.accept("-");
    SortField field{takeField(tokens, layout), descending};
    tokens.expectEnd();
    return field;
}

QString orderOf(const Template& layout, const QStringList& requested) {
    QStringList used;
    QStringList order;
    const auto add = [&](const SortField& field) {
        // SQL Server refuses a column that is named twice.
        if (Utilidades::EstaEnLista(field.name, used))
            return;
        used << field.name;
        order << identifier(field.name).text + (field.descending ? " DESC" : "");
    };
    for (const Band* group : layout.bandsOf(Band::Kind::GroupHeader)) {
        for (const QString& key : group->keys)
            add({key});
    }
    for (const QString& text : requested) {
        if (!isBlank(text))
            add(sortFieldOf(text, layout));
    }
    for (const SortField& field : layout.sort)
        add(field);
    return order.join(", ");
}

} // namespace

QString statementFor(const Template& layout, const Request& request) {
    tsql::SelectClauses select;
    select.columns = "*";
    select.from = sourceOf(layout);
    select.where = conditionOf(request.selection, layout);
    select.orderBy = orderOf(layout, request.sortFields);
    return select.toSql();
}

QMap<QString, QString> formulasFor(const Template& layout, const Request& request) {
    QMap<QString, QString> formulas = layout.formulas;
    for (const QString& entry : request.formulas) {
        if (isBlank(entry))
            continue;
        Tokens tokens(entry, kBadRequest);
        const QString name = tokens.take(TokenKind::Word).toUpper();
        tokens.expect("=");
        formulas[name] = tokens.takeLiteral().toText();
        tokens.expectEnd();
    }
    return formulas;
}

} // namespace reports
