#include "db/OracleScript.h"

#include "db/OracleRewrite.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using tsql::Token;

constexpr std::array kStatementKeywords{"INSERT", "DELETE", "UPDATE", "CREATE",  "DROP",
                                        "ALTER",  "GRANT",  "COMMIT", "ROLLBACK"};

/// Without what means nothing to Oracle.
QString FiltraSentenciaOracle(QString script) {
    for (const char* directive : {"SET NOCOUNT ON", "SET NOCOUNT OFF", "GO", ";"})
        script = tsql::replaceKeyword(script, directive, " ");
    return tsql::replaceOutsideLiterals(script, "\r", " ");
}

bool isRowCount(const Token& token) {
    return token.kind == tsql::TokenKind::Variable && token.text.compare("@@ROWCOUNT", Qt::CaseInsensitive) == 0;
}

bool beginsStatement(const Token& token, const Token& next) {
    if (token.depth > 0)
        return false;
    if (token.is("BEGIN") || token.is("SET"))
        return isTransactionKeyword(next);
    if (token.is("IF"))
        return next.is("NOT") || next.is("EXISTS") || isRowCount(next);
    return std::ranges::any_of(kStatementKeywords, [&](const char* keyword) { return token.is(keyword); });
}

QStringList statementsOf(const QString& script) {
    const std::vector<Token> tokens = tsql::scan(script);
    QStringList statements;
    qsizetype end = script.size();
    Token next;
    for (auto token = tokens.rbegin(); token != tokens.rend(); next = *token++) {
        if (beginsStatement(*token, next)) {
            statements.prepend(script.mid(token->offset, end - token->offset).trimmed());
            end = token->offset;
        }
    }
    return statements;
}

/// Runs the query of "IF [NOT] EXISTS (query)", and says whether the statement that follows is to be left out.
bool skipsNext(Connection& connection, const QString& test, const std::vector<Token>& tokens) {
    const auto outer = [](const char* symbol) {
        return [symbol](const Token& token) { return token.depth == 0 && token.is(symbol); };
    };
    const auto opening = std::ranges::find_if(tokens, outer("("));
    const auto closing = std::ranges::find_if(tokens, outer(")"));
    if (closing == tokens.end() || opening > closing)
        throw Error(errors::kInvalidArgument, "La condición IF EXISTS no tiene su consulta.");
    // With text after it, the test guards a statement that is never run.
    if (closing + 1 != tokens.end())
        return false;
    const QString query = test.mid(opening->end(), closing->offset - opening->end());
    const bool exists = !connection.query(rewriteForOracle(query)).Eof();
    return exists == tokens[1].is("NOT");
}

/// "IF @@ROWCOUNT = 0 RAISERROR('text', 16, 1)", the guard of an update that must have found its row: Oracle has
/// neither, so the runner checks the count of the statement before it and raises the text as the server would.
std::optional<QString> guardedRefusal(const std::vector<Token>& tokens) {
    const bool guard = tokens.size() >= 7 && isRowCount(tokens[1]) && tokens[2].is("=") &&
                       tokens[3].kind == tsql::TokenKind::Number && tokens[3].text == "0" &&
                       tokens[4].is("RAISERROR") && tokens[5].is("(") && tokens[6].kind == tsql::TokenKind::Text;
    if (!guard)
        return std::nullopt;
    return tokens[6].text;
}

/// The tables that `statement` reads WITH (UPDLOCK ...), as it names them.
QStringList tablesHeldForUpdate(const QString& statement) {
    const std::vector<Token> tokens = tsql::scan(statement);
    QStringList tables;
    for (size_t hint = 0; hint + 2 < tokens.size(); ++hint) {
        if (!tokens[hint].is("WITH") || !tokens[hint + 1].is("(") || !tokens[hint + 2].is("UPDLOCK"))
            continue;
        // The table is named right after the FROM or JOIN that the hint follows.
        size_t clause = hint;
        while (clause > 0 && !tokens[clause].is("FROM") && !tokens[clause].is("JOIN"))
            --clause;
        size_t last = clause + 1;
        while (last + 2 < hint && tokens[last + 1].is(".") && tokens[last + 2].isName())
            last += 2;
        if (last < hint && tokens[last].isName()) {
            const qsizetype start = tokens[clause + 1].offset;
            tables << statement.mid(start, tokens[last].end() - start);
        }
    }
    return tables;
}

/// A write that tests rows WITH (UPDLOCK, HOLDLOCK), such as "insert unless it is there", would see on Oracle only
/// what was committed as it began, and two stations would both write. Its tables are locked first, inside a
/// transaction, which the write gets of its own when it is not in one.
qint64 write(Connection& connection, const QString& statement) {
    std::optional<Transaction> alone;
    if (!connection.inTransaction() && !tablesHeldForUpdate(statement).isEmpty())
        alone.emplace(connection);
    lockTablesHeldForUpdate(connection, statement);
    const qint64 written = connection.Execute(rewriteForOracle(statement));
    if (alone)
        alone->commit();
    return written;
}

} // namespace

void lockTablesHeldForUpdate(Connection& connection, const QString& statement) {
    for (const QString& table : tablesHeldForUpdate(statement))
        std::ignore = connection.Execute(rewriteForOracle("LOCK TABLE " + table + " IN EXCLUSIVE MODE"));
}

bool isTransactionKeyword(const Token& token) {
    return token.is("TRAN") || token.is("TRANS") || token.is("TRANSACTION");
}

qint64 EjecutaScriptOracle(Connection& connection, const QString& script) {
    qint64 written = 0;
    qint64 lastWritten = 0;
    bool skip = false;
    for (const QString& statement : statementsOf(FiltraSentenciaOracle(script))) {
        const std::vector<Token> tokens = tsql::scan(statement);
        const Token& keyword = tokens.front();
        if (skip) {
            skip = keyword.is("IF");
        } else if (const auto refusal = keyword.is("IF") ? guardedRefusal(tokens) : std::nullopt) {
            if (lastWritten == 0)
                throw DatabaseError({{.Number = errors::kProviderFailure,
                                      .Description = *refusal,
                                      .SQLState = {},
                                      .NativeError = native::kRaised}});
        } else if (keyword.is("IF")) {
            skip = skipsNext(connection, statement, tokens);
        } else if (keyword.is("BEGIN") || (keyword.is("SET") && tokens.size() == 2)) {
            connection.BeginTrans();
        } else if (keyword.is("COMMIT")) {
            connection.CommitTrans();
        } else if (keyword.is("ROLLBACK")) {
            connection.RollbackTrans();
        } else {
            lastWritten = write(connection, statement);
            written += lastWritten;
        }
    }
    return written;
}
