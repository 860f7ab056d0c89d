#include "FakeServer.h"
#include "db/OracleRewrite.h"
#include "db/OracleScript.h"
#include "platform/data/Connection.h"
#include "platform/tsql/Scanner.h"
#include "support/StatementShapes.h"

#include <QDir>
#include <QFile>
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

/// What Oracle gets for `batch`: the cross-tab the query of its cells, a read or another procedure call the statement
/// rewritten whole, anything else what the script runner sends.
QStringList oracleForm(const QString& batch) {
    if (const std::optional<Crosstab> crosstab = crosstabCall(batch))
        return {rewriteForOracle(crosstab->cellQuery())};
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
constexpr std::array kTextTypes{"CHAR", "NCHAR", "VARCHAR", "NVARCHAR", "TEXT", "NTEXT"};

using TextColumns = QHash<QString, QSet<QString>>;

/// Adds the text columns of each table that `script` creates, by upper-case names.
void addTextColumns(const QString& script, TextColumns& columns) {
    const std::vector<Token> tokens = tsql::scan(script);
    for (size_t index = 0; index + 3 < tokens.size(); ++index) {
        if (!tokens[index].is("CREATE") || !tokens[index + 1].is("TABLE") || !tokens[index + 3].is("("))
            continue;
        QSet<QString>& table = columns[tokens[index + 2].text.toUpper()];
        const int depth = tokens[index + 3].depth + 1;
        for (size_t at = index + 4; at + 1 < tokens.size() && tokens[at].depth >= depth; ++at) {
            const bool starts =
                tokens[at - 1].depth == depth - 1 || (tokens[at - 1].is(",") && tokens[at - 1].depth == depth);
            if (starts && std::ranges::any_of(kTextTypes, [&](const char* type) { return tokens[at + 1].is(type); }))
                table.insert(tokens[at].text.toUpper());
        }
    }
}

/// The schema's text columns, and those of the suite's tables that the program reads but does not make.
const TextColumns& textColumns() {
    static const TextColumns kColumns = [] {
        TextColumns columns{{"MA_DESTINATARIOS", {"NOMBRE", "DOMICILIO", "CLIENTE", "CODIGO", "SUCURSAL"}}};
        for (const QString& name : QDir(":/schema").entryList({"*.sql"})) {
            QFile script(":/schema/" + name);
            if (script.open(QIODevice::ReadOnly))
                addTextColumns(QString::fromUtf8(script.readAll()), columns);
        }
        return columns;
    }();
    return kColumns;
}

/// Whether the name at `index` is a text column of one of `tables`. A qualified name is read by its last part.
bool isTextColumn(const std::vector<Token>& tokens, size_t index, const QStringList& tables) {
    while (index + 2 < tokens.size() && tokens[index + 1].is(".") && tokens[index + 2].isName())
        index += 2;
    if (index >= tokens.size() || !tokens[index].isName() || (index + 1 < tokens.size() && tokens[index + 1].is("(")))
        return false;
    return std::ranges::any_of(tables, [&](const QString& table) {
        return textColumns().value(table).contains(tokens[index].text.toUpper());
    });
}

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
    QStringList tables;
    for (const Token& token : tokens) {
        if (token.isName() && textColumns().contains(token.text.toUpper()))
            tables << token.text.toUpper();
    }
    for (size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        const Token next = at(index + 1);
        const bool call = next.is("(");
        if (token.kind == TokenKind::QuotedName && sql[token.offset] == u'[')
            note("[name]");
        if (token.kind == TokenKind::Binary)
            note("0x bytes");
        // Oracle reads a number with an exponent as an exact NUMBER, which a float read back need not equal.
        if (token.kind == TokenKind::Number && token.text.contains(u'e', Qt::CaseInsensitive) &&
            !(next.is("D") && next.offset == token.end()))
            note("float without D");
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
        if (token.is("+") && index > 0 && tokens[index - 1].isName() &&
            (isTextColumn(tokens, index - 1, tables) || isTextColumn(tokens, index + 1, tables)))
            note("+ between text columns");
        if (token.is("*") && next.is(",") && (at(index - 1).is("SELECT") || at(index - 1).is("DISTINCT")))
            note("* beside other columns");
        if (token.is("AS") && (next.is("NVARCHAR") || next.is("VARCHAR")))
            note("CAST to " + next.text);
        const bool assigns = token.is("=") && at(index - 1).isName() &&
                             (at(index - 2).is("SET") || at(index - 2).is(",") ||
                              (at(index - 2).is(".") && (at(index - 4).is("SET") || at(index - 4).is(","))));
        const bool compares = token.is("=") || token.is("<>") || token.is("!=") || token.is(">") || token.is("LIKE");
        if (compares && !assigns && next.kind == TokenKind::Text && next.text.isEmpty())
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
    ASSERT_GT(shapes().size(), 500);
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
    for (const char* tsql :
         {"SELECT TOP 1 a FROM [T]", "SELECT LEFT(a, 1) + 'x' FROM dbo.T AS t",
          "SELECT Cliente + d.Codigo FROM MA_DESTINATARIOS d", "SELECT *, Kg FROM X_KQ_TROPA_STOCK",
          "SELECT Kg + Dte FROM X_KQ_TROPA", "SELECT CAST(IdTropa AS nvarchar(9)) FROM X_KQ_TROPA",
          "SELECT a FROM T WHERE b <> '' ORDER BY a FROM DUAL", "SELECT a FROM T WHERE b NOT LIKE ''", "exec p @a",
          "SELECT CAST(Kg AS int) FROM T GROUP BY CAST(F AS date)", "UPDATE T SET I = 0x1F",
          "UPDATE T SET F = 1e+19 WHERE G = -1.5e-07"}) {
        EXPECT_NE(tsqlIn(tsql).join(", "), "") << tsql;
    }
    EXPECT_EQ(
        tsqlIn("SELECT CAST(a AS decimal(9, 2)) AS b FROM T t LEFT JOIN U ON t.a = U.a WHERE NVL(a, 'x') || 'y' = 'z'"),
        QStringList());
    // Numbers of the schema add up as they do on SQL Server.
    EXPECT_EQ(tsqlIn("SELECT t.Anio + IdTropa, t.* FROM X_KQ_TROPA t"), QStringList());
    EXPECT_EQ(tsqlIn("UPDATE T SET t.A = '', B = '' WHERE C IS NULL"), QStringList());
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

TEST(OracleForms, AWriteThatHoldsATableLocksItFirst) {
    int held = 0;
    for (const QString& shape : shapes()) {
        if (!tsql::hasKeyword(shape, "UPDLOCK") || tsql::scan(shape).front().is("SELECT"))
            continue;
        ++held;
        const QStringList sent = oracleForm(shape);
        const auto write = std::ranges::find_if(sent, [](const QString& statement) {
            return !statement.startsWith("LOCK") && !statement.startsWith("BEGIN");
        });
        EXPECT_TRUE(write != sent.begin() && write[-1].startsWith("LOCK TABLE")) << shape.toStdString();
    }
    EXPECT_GT(held, 0);
}

/// The script runner would cut such a statement in two at its DROP.
TEST(OracleForms, NoStatementAltersATableToDropSomething) {
    for (const QString& shape : shapes())
        EXPECT_FALSE(tsql::hasKeyword(shape, "ALTER") && tsql::hasKeyword(shape, "DROP")) << shape.toStdString();
}

} // namespace
