#include "platform/data/UpdatableRecordset.h"
#include "support/DatabaseTest.h"

using testing::ElementsAre;

using Updatable = DatabaseTest;

TEST_F(Updatable, WritesThroughAViewOfATableWithoutAKey) {
    exec(
        "CREATE TABLE T ([NUMERO ASIENTO] int, Clave nvarchar(10), Kg decimal(18, 4) DEFAULT 1, Dia datetime, Nota ntext)");
    exec("CREATE VIEW SS_T AS SELECT * FROM T");
    exec("INSERT T VALUES (1, 'a''b', 2.5, getDate(), 'x'), (2, NULL, NULL, NULL, NULL), (3, 'c', 3, NULL, NULL)");
    UpdatableRecordset rows(connection(), "T", "[NUMERO ASIENTO] < 3",
                            [](QString statement) { return statement.replace(" T ", " SS_T "); });

    rows.set("kg", "1.234,5");
    rows.Update();
    rows.set("dia", "5/3/25");
    rows.Update();
    rows.set("clave", "perdida");
    rows.CancelUpdate();
    rows.Update();
    rows.AddNew();
    rows.set("numero asiento", 4);
    rows.set("clave", 7.5_kg);
    EXPECT_THROW(rows.set("dia", "31/2/25"), Error);
    rows.Update();
    rows.MoveNext();
    rows.Delete();

    EXPECT_TRUE(rows.Eof());
    EXPECT_THROW(rows.Delete(), Error);
    EXPECT_THAT(lines("SELECT * FROM T"),
                ElementsAre("1|a'b|1234,5|05/03/2025|x", "3|c|3|NULL|NULL", "4|7,5|1|NULL|NULL"));
}

TEST_F(Updatable, AnIdentityTellsTwinsApartAndAFailedWriteIsNoSuccess) {
    exec("CREATE TABLE T (id int IDENTITY(1, 1) PRIMARY KEY, Clave nvarchar(3))");
    exec("INSERT T (Clave) VALUES ('a'), ('a')");
    UpdatableRecordset rows(connection(), "T", "Clave = 'a'");

    rows.set("Clave", "larga");
    EXPECT_THROW(rows.Update(), DatabaseError);
    EXPECT_EQ(rows["Clave"].toText(), "a");
    exec("UPDATE T SET Clave = 'z'");
    rows.set("Clave", "b");
    rows.Update();
    EXPECT_THAT(lines("SELECT Clave FROM T"), ElementsAre("b", "z"));

    exec("DELETE T WHERE id = 1");
    rows.set("Clave", "c");
    EXPECT_THROW(rows.Update(), DatabaseError);
    EXPECT_FALSE(connection().Errors().empty());
}
