#include "lookup/StatementEdits.h"

#include "platform/data/Sql.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

std::optional<tsql::Span> findOrder(const QString& statement) {
    return tsql::findKeyword(statement, "ORDER BY", tsql::Reach::TopLevel);
}

} // namespace

bool mentions(const QString& statement, const QString& text) {
    return tsql::replaceOutsideLiterals(statement, text, {}) != statement;
}

QString tableOf(const QString& statement) {
    const auto from = tsql::findKeyword(statement, "FROM");
    return from ? statement.mid(from->end()).simplified().section(u' ', 0, 0) : QString();
}

bool isOrdered(const QString& statement) {
    return findOrder(statement).has_value();
}

QString columnReference(const QString& name) {
    const std::vector<tsql::Token> tokens = tsql::scan(name);
    const bool plain = tokens.size() == 1 && tokens[0].kind == tsql::TokenKind::Word && tokens[0].text == name;
    return plain && !tsql::isReserved(name) ? name : sql::name(name).text;
}

QString narrowed(const QString& statement, const QString& condition) {
    if (isBlank(condition))
        return statement;
    if (auto clauses = tsql::splitSelect(statement)) {
        clauses->where = tsql::bothConditions(clauses->where, condition);
        return clauses->toSql();
    }
    // The branches of a UNION have no WHERE in common.
    const auto order = findOrder(statement);
    const qsizetype end = order ? order->offset : statement.size();
    return "SELECT * FROM (" + statement.left(end) + ") consulta WHERE " + condition + u' ' + statement.mid(end);
}

QString selectTop(int limit, const QString& columns, const QString& source, const QString& condition) {
    const QString statement = sql::format("SELECT TOP ? ? FROM ? ", limit, sql::Raw{columns}, sql::Raw{source});
    return isBlank(condition) ? statement : statement + "WHERE " + condition.trimmed() + u' ';
}
