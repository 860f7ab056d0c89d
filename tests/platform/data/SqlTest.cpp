#include "platform/data/Sql.h"
#include "platform/text/Error.h"
#include "support/Printers.h"

TEST(SqlBuilder, NoValueChangesTheStatement) {
    EXPECT_EQ(sql::format("a=? AND b=? AND '?'=[?]", "x' OR '?'='", std::optional<int>()),
              "a='x'' OR ''?''=''' AND b=NULL AND '?'=[?]");
    EXPECT_EQ(sql::format("SET ?=kg-?", sql::name("a]b"), -1.5_kg), "SET [a]]b]=kg- -1.5");
    EXPECT_EQ(sql::format("IN (?)", sql::list({true, 1e-7, QDate(2025, 3, 5), "Ж"})),
              "IN (1,0.0000001,'2025-03-05T00:00:00',N'Ж')");
    EXPECT_THROW(sql::format("a=? AND b=?", 1), Error);
    EXPECT_THROW(sql::format("a=?", 1, 2), Error);
}
