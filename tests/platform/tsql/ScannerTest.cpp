#include "platform/tsql/Scanner.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace tsql;

TEST(Scanner, TokensKnowTheirMeaningPlaceAndDepth) {
    const auto tokens = scan("f(N'it''s', /* a /* nested */ note */ [a]]b])<>1.5e3 -- rest");
    ASSERT_EQ(tokens.size(), 8U);
    EXPECT_EQ(tokens[2].text, "it's");
    EXPECT_EQ(tokens[2].offset, 2);
    EXPECT_EQ(tokens[2].end(), 10);
    EXPECT_EQ(tokens[4].text, "a]b");
    EXPECT_EQ(tokens[4].depth, 1);
    EXPECT_EQ(tokens[5].depth, 0);
    EXPECT_TRUE(tokens[6].is("<>"));
    EXPECT_EQ(tokens[7].kind, TokenKind::Number);

    for (const char* open : {"a 'b", "a [b", "a /* b"})
        EXPECT_EQ(scan(open).back().kind, TokenKind::Unclosed) << open;
}

TEST(Scanner, KeywordsAreFoundOnlyWhereTheyAreKeywords) {
    const QString sql = "SELECT 'order by', [order] by, (SELECT 1 ORDER BY 1) FROM t WHERE a='x'order\r\n by b";
    EXPECT_EQ(findKeyword(sql, "ORDER BY")->offset, sql.indexOf("ORDER"));
    EXPECT_EQ(sql.mid(findKeyword(sql, "ORDER BY", Reach::TopLevel)->end()), " b");
    EXPECT_FALSE(hasKeyword("SELECT stop, topic FROM t -- top", "TOP"));
}

TEST(Scanner, ReplacementsSpareLiteralsAndLongerNames) {
    EXPECT_EQ(replaceIdentifier("SELECT t.a,[T].b,'t' FROM dbo.t,t2", "T", "v"), "SELECT v.a,v.b,'t' FROM dbo.v,t2");
    EXPECT_EQ(replaceKeyword("len (a) + len + 'len('", "LEN(", "LENGTH("), "LENGTH(a) + len + 'len('");
    EXPECT_EQ(replaceOutsideLiterals("FROM @admin_T WHERE a='@Admin_'", "@Admin_", ""), "FROM T WHERE a='@Admin_'");
}

TEST(Scanner, ListsAndConditionsAreCutAtTheTopLevel) {
    EXPECT_EQ(splitAtCommas(" a, f(b, c) ,'d,e', [f,g]"), (QStringList{"a", "f(b, c)", "'d,e'", "[f,g]"}));
    EXPECT_TRUE(splitAtCommas(" ").isEmpty());
    EXPECT_EQ(bothConditions("a=1 or b=2 -- note", "(c=1 OR d='or')"), "(a=1 or b=2) AND (c=1 OR d='or')");
    EXPECT_EQ(bothConditions(" ", "a=1"), "a=1");
}

TEST(Scanner, ASelectSplitsIntoItsClauses) {
    const auto clauses = splitSelect("select distinct top (5) percent a,(SELECT b FROM u WHERE c=1)x from(SELECT * "
                                     "FROM t)t where a=' group by 'group by a having COUNT(*)>1 order by a desc;");
    ASSERT_TRUE(clauses);
    EXPECT_EQ(clauses->where, "a=' group by '");
    EXPECT_EQ(clauses->toSql(),
              "SELECT DISTINCT TOP (5) percent a,(SELECT b FROM u WHERE c=1)x FROM (SELECT * FROM t)t "
              "WHERE a=' group by ' GROUP BY a HAVING COUNT(*)>1 ORDER BY a desc");

    for (const char* other : {"exec p 'SELECT'", "SELECT 1 UNION SELECT 2", "SELECT 1; DROP TABLE t", ""})
        EXPECT_FALSE(splitSelect(other)) << other;
}

TEST(Scanner, OnlyASingleQueryIsARead) {
    for (const char* read : {
             "SELECT TOP 10 a FROM t with(nolock) WHERE b IN (SELECT c FROM u) AND d = 'x; DELETE FROM t' ORDER BY a;",
             "SELECT a FROM t UNION ALL SELECT a FROM u EXCEPT (SELECT a FROM v)",
             "WITH x (a) AS (SELECT a FROM t), y AS (SELECT a FROM x) SELECT a FROM y WHERE EXISTS (SELECT 1 FROM x)",
             "select [delete], [set] from t -- ; drop table t",
         })
        EXPECT_TRUE(isOneQuery(read)) << read;
    for (const char* other : {
             "SELECT a FROM t WHERE 1=1; DELETE FROM X_KQ_TROPA WHERE IdTropa=1",
             "SELECT a FROM t WHERE 1=1 DELETE FROM X_KQ_TROPA WHERE IdTropa=1",
             "SELECT a FROM t WHERE b IN (1) SELECT 2",
             "SELECT a INTO copia FROM t",
             "WITH x AS (SELECT 1 a) DELETE FROM t",
             "WITH x AS (SELECT 1 a) SELECT a FROM x) SELECT 2",
             "SELECT a FROM t EXEC xp_cmdshell 'dir'",
             "SELECT a FROM t WHERE b = 'x",
             "DELETE FROM t",
             "",
         })
        EXPECT_FALSE(isOneQuery(other)) << other;
}

TEST(Scanner, AColumnSplitsFromItsAlias) {
    const std::vector<std::array<const char*, 3>> cases = {
        {"CAST(a AS int)AS[Nro de lote]", "CAST(a AS int)", "Nro de lote"},
        {"t.a b", "t.a", "b"},
        {"b = a + 1", "a + 1", "b"},
        {"t.[a b]", "t.[a b]", "a b"},
        {"a + b", "a + b", ""},
        {"CASE WHEN a=1 THEN b END", "CASE WHEN a=1 THEN b END", ""},
    };
    for (const auto& [item, expression, name] : cases) {
        EXPECT_EQ(splitAlias(item).expression, expression);
        EXPECT_EQ(splitAlias(item).name, name);
    }
}
