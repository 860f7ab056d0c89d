#include "widgets/GridOrder.h"

#include "platform/tsql/Scanner.h"

namespace {

QStringList spelling(const QString& expression) {
    QStringList words;
    for (const tsql::Token& token : tsql::scan(expression)) {
        if (token.is(".") && !words.isEmpty())
            words.removeLast();
        else
            words << token.text.toLower();
    }
    return words;
}

} // namespace

OrderTerms parseOrder(const QString& clause) {
    const auto keyword = tsql::findKeyword(clause, "ORDER BY", tsql::Reach::TopLevel);
    OrderTerms terms;
    for (const QString& item : tsql::splitAtCommas(keyword ? clause.mid(keyword->end()) : clause)) {
        const std::vector<tsql::Token> tokens = tsql::scan(item);
        if (tokens.empty())
            continue;
        const tsql::Token& last = tokens.back();
        const bool hasDirection = last.is("ASC") || last.is("DESC");
        terms.push_back({hasDirection ? item.left(last.offset).trimmed() : item, last.is("DESC")});
    }
    return terms;
}

QString orderText(const OrderTerms& terms) {
    QStringList items;
    for (const OrderTerm& term : terms)
        items << term.expression + (term.descending ? " Desc " : " Asc ");
    return items.isEmpty() ? QString() : " Order by " + items.join(", ");
}

bool sameExpression(const QString& a, const QString& b) {
    return spelling(a) == spelling(b);
}

OrderTerms withLastTerm(OrderTerms terms, const OrderTerm& last) {
    std::erase_if(terms, [&](const OrderTerm& term) { return sameExpression(term.expression, last.expression); });
    terms.push_back(last);
    return terms;
}
