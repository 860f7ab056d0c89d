#include "platform/data/Sql.h"
#include "platform/text/Error.h"
#include "support/Printers.h"

TEST(SqlBuilder, NoValueChangesTheStatement) {
    EXPECT_EQ(sql::format("a=? AND b=? AND '?'=[?]", "x' OR '?'='", std::optional<int>()),
              "a='x'' OR ''?''=''' AND b=NULL AND '?'=[?]");
    EXPECT_EQ(sql::format("SET ?=kg-?", sql::name("a]b"), -1.5_kg), "SET [a]]b]=kg- -1.5");
    EXPECT_EQ(sql::format("IN (?)", sql::list({true, 1e-7, QDate(2025, 3, 5), "Ж"})),
              "IN (1,1e-07,'2025-03-05T00:00:00',N'Ж')");
    EXPECT_THROW(sql::format("a=? AND b=?", 1), Error);
    EXPECT_THROW(sql::format("a=?", 1, 2), Error);
}

TEST(SqlBuilder, OnlyADateIsWrittenInTheFormOfADate) {
    const QDateTime moment(QDate(2026, 12, 29), QTime(14, 19, 44, 345), Qt::UTC);
    EXPECT_EQ(
        sql::format("? ? ? ? ?", moment, "2026-12-29T14:19:44.345", "2026-12-29T14:19:44", "5/1/24", "2026-12-29"),
        "'2026-12-29T14:19:44.345' N'2026-12-29T14:19:44.345' N'2026-12-29T14:19:44' '5/1/24' '2026-12-29'");
    EXPECT_EQ(sql::dateOfLiteral(sql::literal(moment)), moment);
    EXPECT_EQ(sql::dateOfLiteral(u"'2026-12-29T14:19:44'"), moment.addMSecs(-345));
    for (const char* other : {"N'2026-12-29T14:19:44'", "'2026-02-30T00:00:00'", "'5/1/24'", "'2026-12-29'", "'"})
        EXPECT_EQ(sql::dateOfLiteral(QString(other)), std::nullopt) << other;
}
