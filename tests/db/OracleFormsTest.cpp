#include "FakeServer.h"
#include "db/OracleRewrite.h"
#include "db/OracleScript.h"
#include "platform/data/Connection.h"
#include "platform/tsql/Scanner.h"
#include "support/StatementShapes.h"

#include <gtest/gtest.h>

// Every statement shape that the program sent during a run of the suite, in what Oracle would be sent for it. The
// file is remade by tools/collect-statement-shapes.sh.

namespace {

using tsql::Token;
using tsql::TokenKind;

/// Statements that the program sends only to SQL Server, having another way on Oracle.
constexpr std::array kOnlyForSqlServer{
    // The packing station reads a new box's number by its keys.
    "; SELECT SCOPE_IDENTITY() AS id",
};

/// What Oracle gets for `batch`: a read or a procedure call is rewritten whole, anything else goes through the
/// script runner.
QStringList oracleForm(const QString& batch) {
    const std::vector<Token> tokens = tsql::scan(batch);
    if (!tokens.empty() && (tokens.front().is("SELECT") || tokens.front().is("(") || tokens.front().is("EXEC")))
        return {rewriteForOracle(batch)};
    FakeServer server;
    Connection connection;
    connection.setDriverFactory([&server](const Login&) { return std::make_unique<FakeServer::Link>(server); });
    connection.Open({"Provider=OraOLEDB.Oracle.1;Data Source=planta"});
    (void)EjecutaScriptOracle(connection, batch);
    return server.statements;
}

constexpr std::array kFunctions{"LEFT",     "RIGHT",     "YEAR",           "MONTH",   "DAY",     "ISNULL",
                                "LEN",      "CHARINDEX", "SUBSTRING",      "CONVERT", "GETDATE", "DATEADD",
                                "DATEDIFF", "DATEPART",  "SCOPE_IDENTITY", "NEWID",   "IIF"};
constexpr std::array kWords{"TOP", "NOLOCK", "COLLATE", "EXEC", "EXECUTE", "DECLARE", "@@IDENTITY", "RAISERROR"};
/// Oracle rounds a number cast to these, and keeps the time of day in its DATE.
constexpr std::array kWholeTypes{"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "DATE"};
constexpr std::array kClauseEnds{"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "ON"};

/// What of T-SQL is left in `sql`, one entry for each kind found.
QStringList tsqlIn(const QString& sql) {
    const std::vector<Token> tokens = tsql::scan(sql);
    QStringList found;
    const auto note = [&found](const QString& what) {
        if (!found.contains(what))
            found << what;
    };
    const auto at = [&tokens](size_t index) { return index < tokens.size() ? tokens[index] : Token(); };
    // Per depth of parentheses: whether a FROM clause is being read, and whether an ORDER BY was.
    std::map<int, bool> inFrom;
    std::map<int, bool> ordered;
    for (size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        const Token next = at(index + 1);
        const bool call = next.is("(");
        if (token.kind == TokenKind::QuotedName && sql[token.offset] == u'[')
            note("[name]");
        if (token.kind == TokenKind::Variable)
            note(token.text.startsWith("@@") ? token.text : "@variable");
        for (const char* function : kFunctions) {
            if (call && token.is(function))
                note(QString(function) + "(");
        }
        for (const char* word : kWords) {
            if (token.is(word))
                note(word);
        }
        if (token.is("AS") && at(index + 2).is(")") &&
            std::ranges::any_of(kWholeTypes, [&](const char* type) { return next.is(type); }))
            note("CAST to " + next.text);
        if (token.is("dbo") && next.is("."))
            note("dbo.");
        if (token.is("+") && (at(index - 1).kind == TokenKind::Text || next.kind == TokenKind::Text))
            note("+ between texts");
        if ((token.is("<>") || token.is("!=") || token.is(">")) && next.kind == TokenKind::Text && next.text.isEmpty())
            note(token.text + " ''");
        if (token.is("FROM") || token.is("JOIN"))
            inFrom[token.depth] = true;
        else if (token.is("SELECT") || std::ranges::any_of(kClauseEnds, [&](const char* end) { return token.is(end); }))
            inFrom[token.depth] = false;
        if (token.is("AS") && inFrom[token.depth])
            note("AS before a table alias");
        if (token.is("ORDER"))
            ordered[token.depth] = true;
        if (token.is("SELECT"))
            ordered[token.depth] = false;
        if (token.is("DUAL") && ordered[token.depth])
            note("FROM DUAL after ORDER BY");
    }
    return found;
}

const QStringList& shapes() {
    static const QStringList kShapes = readStatementShapes(":/tests/statement-shapes.txt");
    return kShapes;
}

TEST(OracleForms, NoStatementOfTheProgramKeepsTSql) {
    ASSERT_GT(shapes().size(), 1000);
    for (const QString& shape : shapes()) {
        if (std::ranges::any_of(kOnlyForSqlServer, [&](const char* text) { return shape.endsWith(text); }))
            continue;
        try {
            const QStringList sent = oracleForm(shape);
            EXPECT_FALSE(sent.isEmpty()) << shape.toStdString() << "\n  reaches Oracle not at all";
            for (const QString& oracle : sent)
                EXPECT_EQ(tsqlIn(oracle).join(", "), "") << shape.toStdString() << "\n  becomes\n"
                                                         << oracle.toStdString();
        } catch (const Error& failure) {
            ADD_FAILURE() << shape.toStdString() << "\n  fails: " << failure.description().toStdString();
        }
    }
}

TEST(OracleForms, TheCheckSeesWhatItLooksFor) {
    for (const char* tsql : {"SELECT TOP 1 a FROM [T]", "SELECT LEFT(a, 1) + 'x' FROM dbo.T AS t",
                             "SELECT a FROM T WHERE b <> '' ORDER BY a FROM DUAL", "exec p @a",
                             "SELECT CAST(Kg AS int) FROM T GROUP BY CAST(F AS date)"}) {
        EXPECT_NE(tsqlIn(tsql).join(", "), "") << tsql;
    }
    EXPECT_EQ(
        tsqlIn("SELECT CAST(a AS decimal(9, 2)) AS b FROM T t LEFT JOIN U ON t.a = U.a WHERE NVL(a, 'x') || 'y' = 'z'"),
        QStringList());
}

TEST(OracleForms, AnUpdateGuardedAgainstAnotherStationIsCheckedByTheRunner) {
    const QString batch = "BEGIN TRANSACTION \r\rUPDATE X_KQ_TROPA SET Patente = 'AB1' WHERE IdTropa = 7 AND "
                          "Chofer = 'PEREZ'\rIF @@ROWCOUNT = 0 RAISERROR('Otra estación modificó esta tropa', 16, 1)\r";
    FakeServer server;
    Connection connection;
    connection.setDriverFactory([&server](const Login&) { return std::make_unique<FakeServer::Link>(server); });
    connection.Open({"Provider=OraOLEDB.Oracle.1;Data Source=planta"});

    std::ignore = EjecutaScriptOracle(connection, batch);
    ASSERT_FALSE(server.statements.isEmpty());
    EXPECT_EQ(server.statements.back(), "UPDATE X_KQ_TROPA SET Patente = 'AB1' WHERE IdTropa = 7 AND Chofer = 'PEREZ'");

    server.emptyFor = "PEREZ";
    try {
        std::ignore = EjecutaScriptOracle(connection, batch);
        ADD_FAILURE() << "an update that found no row was taken";
    } catch (const DatabaseError& refused) {
        EXPECT_EQ(refused.nativeError(), native::kRaised);
        EXPECT_EQ(refused.description(), "Otra estación modificó esta tropa");
    }
}

/// The script runner would cut such a statement in two at its DROP.
TEST(OracleForms, NoStatementAltersATableToDropSomething) {
    for (const QString& shape : shapes())
        EXPECT_FALSE(tsql::hasKeyword(shape, "ALTER") && tsql::hasKeyword(shape, "DROP")) << shape.toStdString();
}

} // namespace
