#include "EmbeddedTest.h"

// What SQL Server answers, above all where SQLite alone would answer something else.
using Language = EmbeddedTest;

TEST_F(Language, SpellingIsFree) {
    expectAnswers({
        {"select[ID]from(SELECT*FROM dbo.halves with(nolock))z where note='R1'order by 1;", "3"},
        {"SELECT dbo.Buyers.[dado de-baja] FROM [planta].DBO.Buyers (NOLOCK) WHERE NOMBRE = N'oso' -- note", "0"},
        {"SELECT CONVERT(NVARCHAR,fecha,103)AS[c], n = 1, 2 'm' FROM Halves WITH (UPDLOCK, HOLDLOCK) WHERE id=1",
         "31/01/2026|1|2"},
        {"INSERT Halves (note) VALUES ('\r\nSELECT')\rSELECT LEN(note)\r\nFROM Halves WHERE id = 5 DELETE Halves SELECT @@ROWCOUNT",
         "8;5"},
    });
}

TEST_F(Language, RowsComeInInsertionOrderUnlessSorted) {
    expectAnswers({
        {"SELECT id FROM Halves WHERE lot = 7", "1;2;4"},
        {"SELECT TOP 1 id FROM Stock WHERE lot > 0", "1"},
        {"SELECT codigo FROM Buyers", "ab    ;    10;     9"},
        {"SELECT id FROM Halves ORDER BY lot DESC", "1;2;4;3"},
        {"SELECT id FROM Halves ORDER BY fecha", "4;3;1;2"},
        {"SELECT -id AS lot FROM Halves WHERE lot = 7 ORDER BY lot", "-4;-2;-1"},
        {"SELECT 2 AS k, -id FROM Halves WHERE lot = 7 ORDER BY k", "2|-1;2|-2;2|-4"},
    });
}

TEST_F(Language, PagesOfRows) {
    expectAnswers({
        {"SELECT TOP 0 * FROM Halves", ""},
        {"SELECT TOP 30 PERCENT id FROM Halves ORDER BY kg", "4;3"},
        {"SELECT id FROM (SELECT TOP 100 PERCENT id FROM Halves ORDER BY kg) t", "4;3;2;1"},
        {"SELECT id FROM (SELECT TOP 2 * FROM Stock WHERE id NOT IN (SELECT TOP 1 id FROM Stock ORDER BY kg) ORDER BY kg) "
         "AS Paginacion ORDER BY kg",
         "3;2"},
        {"SELECT id FROM Halves ORDER BY kg OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", "3;2"},
        {"SELECT id FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY lot) n FROM Halves) t WHERE n BETWEEN 2 AND 3 ORDER BY n",
         "1;2"},
        {"SELECT (SELECT TOP 1 id FROM Halves WHERE LTRIM(buyer) = LTRIM(b.codigo) ORDER BY kg) FROM Buyers b",
         "3;NULL;2"},
    });
}

TEST_F(Language, JoinsGroupsAndSets) {
    expectAnswers({
        {"SELECT s.id, b.nombre FROM Stock s RIGHT OUTER JOIN Buyers b ON s.nombre COLLATE Latin1_General_CI_AI = 'nandu' AND LEN(b.nombre) > 4 WHERE b.nombre <> 'oso'",
         "1|Ñandú;3|Ñandú;NULL|Peña"},
        {"SELECT id, nombre FROM Stock", "1|Ñandú;2|oso;3|Ñandú;4|NULL"},
        {"SELECT nombre, id FROM Halves RIGHT JOIN Buyers ON buyer = codigo", "Ñandú|1;Ñandú|3;Peña|NULL;oso|NULL"},
        {"SELECT a.id, b.id FROM Halves a INNER JOIN Halves b ON a.category = b.category AND a.id < b.id",
         "1|2;1|4;2|4"},
        {"SELECT * FROM (SELECT lot, SUM(kg) AS kg, SUM(n) n FROM (SELECT lot, CASE WHEN note='' OR note is NUll THEN SUM(kg) ELSE 0 END kg, "
         "COUNT(*) n FROM Stock GROUP BY lot, note) AS A GROUP BY lot) z WHERE kg > 1",
         "7|290.8|3"},
        {"SELECT YEAR(fecha) + 1, COUNT(DISTINCT category), AVG(lot), AVG(kg) FROM Halves GROUP BY YEAR(fecha) HAVING COUNT(*) > 1",
         "2027|2|6|100.1"},
        {"SELECT COUNT(*), SUM(kg), MAX(fecha) FROM Halves WHERE 1 = 0", "0|NULL|NULL"},
        {"SELECT COUNT(*) + NULL FROM Halves", "NULL"},
        {"SELECT lot FROM Halves UNION SELECT 5.5 UNION SELECT '7' ORDER BY lot DESC", "7;5.5;5"},
        {"SELECT id FROM Halves WHERE lot = 7 UNION ALL SELECT 1", "1;2;4;1"},
        {"SELECT COUNT(*) FROM (SELECT 'a' x UNION SELECT 'A ') t", "1"},
        {"SELECT nombre FROM Buyers WHERE NOT EXISTS (SELECT * FROM Stock s WHERE s.nombre = Buyers.nombre)", "Peña"},
        {"SELECT (SELECT id FROM Halves WHERE lot = 5), (SELECT id FROM Halves WHERE lot = 6)", "3|NULL"},
        {"IF EXISTS (SELECT * FROM Halves GROUP BY lot HAVING COUNT(*) > 2) SELECT 1", "1"},
        {"SELECT (SELECT id FROM Halves WHERE lot = 7)", "error 512"},
    });
}

TEST_F(Language, AViewGivesTheSameRowsWhicheverOfItsColumnsAreRead) {
    expectAnswers({
        {"CREATE VIEW Weighed AS SELECT DISTINCT lot, kg FROM Halves", ""},
        {"SELECT COUNT(*) FROM Weighed", "4"},
        {"CREATE VIEW Twice AS SELECT lot, kg FROM Halves UNION SELECT lot, kg FROM Halves", ""},
        {"SELECT COUNT(*) FROM Twice", "4"},
        {"CREATE VIEW Heaviest AS SELECT TOP 2 kg AS Peso, lot, (SELECT COUNT(*) FROM Buyers) AS n FROM Halves ORDER BY Peso DESC",
         ""},
        {"SELECT lot FROM Heaviest", "7;7"},
        {"CREATE VIEW Everything AS SELECT * FROM Stock", ""},
        {"CREATE VIEW Whose AS SELECT e.nombre AS quien, e.lot FROM Everything e", ""},
        {"SELECT quien FROM Whose WHERE lot = 5", "Ñandú"},
        {"SELECT COUNT(*), MAX(x.Day) FROM (SELECT * FROM Stock) x", "4|2026-02-01"},
        {"SELECT w.lot, s.nombre FROM Whose w JOIN Stock s ON s.lot = w.lot AND s.kg < 100 WHERE w.quien IS NULL",
         "7|NULL"},
        {"SELECT id AS nombre FROM Stock ORDER BY nombre DESC", "4;3;2;1"},
    });
}

TEST_F(Language, Functions) {
    expectAnswers({
        {"SELECT LEN(' añ  '), LEN(70), LEFT('ñandú', 2), RIGHT('000' + LTRIM(7), 3), SUBSTRING('abcd', 0, 3), SUBSTRING('ab', 9, 1)",
         "3|2|ña|007|ab|"},
        {"SELECT CHARINDEX('Ñ', 'peña'), CHARINDEX('a', 'banana', 3), CHARINDEX('', 'a'), REPLACE('Ana', 'a', 'xy'), UPPER('ñú')",
         "3|4|0|xynxy|ÑÚ"},
        {"SELECT LEFT('a', -1)", "error 536"},
        {"SELECT ISNULL(price, 0), ISNULL(NULLIF(lot, 5), ''), ISNULL(NULLIF(category, 'va'), 'cut off'), COALESCE(price, lot, 1.5) FROM Halves WHERE id = 3",
         "0|0|cut |5"},
        {"SELECT ROUND(2.345, 2), ROUND(-2.5, 0), ROUND(1250, -2), FLOOR(-1.5), CEILING(1.2), ABS(-1.5)",
         "2.35|-3|1300|-2|2|1.5"},
        {"SELECT DAY(fecha), MONTH(fecha), DATEADD(month, 1, fecha), DATEDIFF(day, fecha, '01/02/2026'), fecha + 1 FROM Halves WHERE id = 1",
         "31|1|2026-02-28 18:30:00|1|2026-02-01 18:30:00"},
        {"SELECT CASE category WHEN 'no' THEN 1 ELSE 0.5 END, CONCAT(lot, '-', buyer), TRY_CAST(buyer AS int) FROM Halves WHERE id > 2",
         "0.5|5-ab  |NULL;1|7-|NULL"},
    });
}

TEST_F(Language, GetDateIsLocalTime) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "ART3");
    tzset();
    const BatchResult result =
        m_driver->execute("CREATE TABLE t (at datetime DEFAULT getDate()) INSERT t DEFAULT VALUES "
                          "SELECT getDate(), at FROM t");
    for (int column : {0, 1})
        EXPECT_LT(qAbs(result.results.at(0).at(0, column).toDateTime().secsTo(QDateTime::currentDateTimeUtc())), 600);
    zone.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
}

TEST_F(Language, PlusJoinsOrAddsByType) {
    expectAnswers({
        {"SELECT '1' + '2' + '3', '1' + 2, 1 + '2' + '3', 'a' + NULL, 7 / 2, 7 % 2, 7 / 2.0", "123|3|6|NULL|3|1|3.5"},
        {"SELECT category + '/' + buyer FROM Halves WHERE id IN (1, 4)", "NO/AB;NULL"},
        {"SELECT category + lot FROM Halves", "error 245"},
        {"SELECT kg / (lot - 7) FROM Halves", "error 8134"},
        {"SELECT 2147483647 + lot FROM Halves", "error 8115"},
    });
}

TEST_F(Language, DecimalsAreExact) {
    expectAnswers({
        {"SELECT 1 FROM Halves HAVING SUM(price) = 0.3", "1"},
        {"SELECT id FROM Halves WHERE kg * price = 11.01 AND kg * 3 = 330.3 AND kg > 0.001", "1"},
        {"SELECT 1 / 3.0, 1 / 3.0 * 300, 1.0001 * 1.5, 0.00005 * 3, 0.1 + 0.2", "0.3333|100|1.5002|0.0002|0.3"},
        {"SELECT CAST(7.9 AS INT), CAST(-kg AS INT), CONVERT(Decimal(14,2), 2.675), CONVERT(decimal(14,2), kg / 7) FROM Halves WHERE id = 4",
         "7|-80|2.68|11.5"},
        {"UPDATE Halves SET kg = 1.005, price = kg / 7 WHERE id = 3 SELECT kg, price FROM Halves WHERE id = 3",
         "1.01|12.8571"},
        {"UPDATE Halves SET kg = kg * 10000000000", "error 8115 3621"},
        {"SELECT id FROM Halves WHERE lot = 5.0 OR lot = 7.5", "3"},
    });
}

// A float that overflows is refused where it arises, and is never stored for every later read of its row to fail.
TEST_F(Language, AFloatThatOverflowsIsRefused) {
    expectAnswers({
        {"CREATE TABLE Floats (f float) INSERT INTO Floats VALUES (1e+308)", ""},
        {"UPDATE Floats SET f = f * 10", "error 8115 3621"},
        {"INSERT INTO Floats SELECT f * 10 FROM Floats", "error 8115 3621"},
        {"SELECT COUNT(*) FROM Floats WHERE f = 1e+308", "1"},
    });
}

TEST_F(Language, DatesAreReadDayFirst) {
    expectAnswers({
        {"SELECT fecha FROM Halves WHERE id < 4", "2026-01-31 18:30:00;2026-02-01;2026-01-02 07:05:09"},
        {"SELECT CAST('1/2/49' AS date), CAST('1/2/50' AS date), CAST('31/12/2220' AS datetime), CAST('' AS datetime)",
         "2049-02-01|1950-02-01|2220-12-31|1900-01-01"},
        {"SELECT CAST('2026-02-01' AS date), CAST('20260201' AS datetime), CAST('2026-02-01T10:30:00' AS datetime), "
         "CONVERT(datetime, '2026-02-01', 120), CAST('2026-02-01 10:30' AS datetime)",
         "2026-02-01|2026-02-01|2026-02-01 10:30:00|2026-02-01|2026-01-02 10:30:00"},
        {"SELECT id FROM Stock WHERE Day = '2026-01-31'", "1"},
        {"SELECT * FROM Halves WHERE fecha > '2026-01-31'", "error 242"},
        {"SELECT id FROM Halves WHERE fecha >= '3/1/26' AND fecha <= '01/02/2026'", "1;2"},
        {"SELECT id, Day FROM Stock WHERE Day BETWEEN '31/01/2026' AND '2026-01-31T00:00:00'", "1|2026-01-31"},
        {"SELECT id FROM Halves WHERE fecha LIKE '%2026%'", "1;2;3"},
        {"UPDATE Halves SET note = '1/2/26' WHERE id = 1 SELECT note FROM Halves WHERE id = 1", "1/2/26"},
        {"SELECT * FROM Halves WHERE fecha = '01/13/2026'", "error 242"},
        {"SELECT * FROM Halves WHERE fecha = '29/02/2026 10:00'", "error 242"},
        {"INSERT Halves (fecha) VALUES ('ayer')", "error 241"},
    });
}

TEST_F(Language, DatesBecomeTextInEachStyle) {
    // A column's dates are written by SQLite where it can, a constant's by the runtime: the two must agree, on either
    // side of noon, and a text that does not fit whole is cut or padded.
    expectAnswers({
        {"SELECT CONVERT(nvarchar, fecha, 103), CONVERT(varchar(10), fecha, 101), CONVERT(nvarchar, fecha, 102), "
         "CONVERT(nvarchar, fecha, 104), CONVERT(nvarchar, fecha, 105), CONVERT(nvarchar, fecha, 111), "
         "CONVERT(nvarchar, fecha, 112), CONVERT(nvarchar, CAST(fecha AS date)), CONVERT(char(10), fecha, 23) "
         "FROM Halves WHERE id IN (1, 3)",
         "31/01/2026|01/31/2026|2026.01.31|31.01.2026|31-01-2026|2026/01/31|20260131|2026-01-31|2026-01-31;"
         "02/01/2026|01/02/2026|2026.01.02|02.01.2026|02-01-2026|2026/01/02|20260102|2026-01-02|2026-01-02"},
        {"SELECT CONVERT(nvarchar, CAST('31/01/2026 18:30' AS datetime), 103), CONVERT(nvarchar, CAST('2/1/26' AS date))",
         "31/01/2026|2026-01-02"},
        {"SELECT CONVERT(char(5), fecha, 103), CONVERT(char(12), fecha, 103) + 'x', CONVERT(nvarchar, fecha, 120), "
         "CONVERT(nvarchar, fecha, 3) FROM Halves WHERE id = 3",
         "02/01|02/01/2026  x|2026-01-02 07:05:09|02/01/26"},
    });
}

TEST_F(Language, TextMeetingANumberBecomesANumber) {
    expectAnswers({
        {"SELECT id FROM Stock WHERE lot = '5' AND RTRIM(LTRIM(lot)) = 5 AND kg IN ('90', 1)", "3"},
        {"SELECT nombre FROM Buyers WHERE codigo < 'a' AND codigo = 9", "oso"},
        {"SELECT nombre FROM Buyers WHERE codigo = 11", "error 245"},
        {"SELECT * FROM Halves WHERE lot = '1.5'", "error 245"},
        {"INSERT Halves (lot, kg, note, category) VALUES ('', '', 1.50, 12) SELECT lot, kg, note, category + '' FROM Halves WHERE id = 5",
         "0|0|1.50|12"},
        {"SELECT LTRIM(lot), LTRIM(kg), CONVERT(nvarchar, price) FROM Halves WHERE lot LIKE '7' AND id = 1",
         "7|110.10|0.10"},
        {"SELECT LEN(CONVERT(NVARCHAR, REPLICATE('x', 40)))", "30"},
        {"UPDATE Buyers SET [dado de-baja] = CASE nombre WHEN 'oso' THEN '1' ELSE -1 END SELECT [dado de-baja] FROM Buyers",
         "1;1;1"},
    });
}

TEST_F(Language, OneCollationEverywhere) {
    expectAnswers({
        {"SELECT codigo FROM Buyers WHERE nombre = 'ñANDÚ  '", "ab    "},
        {"SELECT 1 WHERE 'ñandu' = 'ñandú' OR ' a' = 'a' OR 'ÿ' = 'y' OR 'n' = 'ñ'", ""},
        {"SELECT id FROM Halves WHERE note = ''", "2;4"},
        {"SELECT id FROM Halves WHERE ltrim(buyer) = 'AB' AND ISNULL(buyer, '') IN ('x', 'aB') AND buyer + '' IN (SELECT codigo FROM Buyers)",
         "1;3"},
        {"SELECT COUNT(*) FROM Halves GROUP BY LEFT(category, 3) ORDER BY 1", "1;3"},
        {"SELECT DISTINCT LTRIM(category) FROM Halves", "NO;VA"},
        {"SELECT nombre FROM Buyers ORDER BY RTRIM(nombre)", "Ñandú;oso;Peña"},
        {"SELECT MIN(codigo), MAX(LTRIM(nombre)) FROM Buyers", "     9|Peña"},
        {"INSERT Buyers (codigo, nombre) VALUES ('AB', '')", "error 2627 3621"},
        {"SELECT nombre FROM Buyers WHERE nombre COLLATE Latin1_General_CI_AI = 'nandu' OR nombre LIKE '%ENA' COLLATE Latin1_General_CI_AI",
         "Ñandú;Peña"},
        // A binary collation counts case and accents, and like any other ignores trailing blanks but in a length.
        {"SELECT nombre FROM Buyers WHERE nombre COLLATE Latin1_General_BIN2 IN ('OSO', 'Nandú', 'Peña  ') OR nombre COLLATE Latin1_General_BIN2 LIKE 'ñ%'",
         "Peña"},
        {"SELECT LEN(CONCAT(nombre, '.')) FROM Buyers WHERE nombre COLLATE Latin1_General_BIN2 = 'oso '", "4"},
    });
}

TEST_F(Language, AJoinWithoutIndexStillIgnoresTrailingBlanks) {
    expectAnswers({
        {"CREATE TABLE Names (code varchar(9)) INSERT Names VALUES ('va     '), ('x'), ('y') "
         "SELECT id FROM Halves LEFT JOIN Names ON code = category AND id > 0 WHERE ISNULL(code, '') <> ''",
         "3"},
    });
}

TEST_F(Language, Like) {
    expectAnswers({
        {"SELECT nombre FROM Buyers WHERE nombre LIKE 'ñ_ND%' OR nombre LIKE '%eÑa'", "Ñandú;Peña"},
        {"SELECT nombre FROM Buyers WHERE codigo LIKE '%b'", "Ñandú"},
        {"SELECT nombre FROM Buyers WHERE codigo LIKE '%[0-9][0-9]' OR codigo NOT LIKE '%[^ 9]%'", "Peña;oso"},
        {"SELECT 1 WHERE '5%[' LIKE '_[%][[]' AND 'a_' LIKE 'a!_' ESCAPE '!' AND 'abab' LIKE '%ab' AND '' LIKE '%'",
         "1"},
        {"SELECT 1 WHERE 'ab' LIKE 'ab ' OR 'ab' LIKE 'a!_' ESCAPE '!' OR 'a' LIKE '[a' OR 'ú' LIKE 'u' OR NULL LIKE '%'",
         ""},
    });
}

TEST_F(Language, WhatTheServerRefusesIsRefused) {
    expectAnswers({
        {"SELECT id FROM Halves LIMIT 1", "error 102"},
        {"SELECT 'a' || 'b'", "error 102"},
        {"SELECT * FROM Halves WHERE fecha = #01/02/2026#", "error 102"},
        {"SELECT * FROM (SELECT 1 a)", "error 102"},
        {"SELECT (1 = 1)", "error 102"},
        {"SELECT 'open", "error 105"},
        {"SELECT * FROM Buyers WHERE [dado de-baja]", "error 4145"},
        {"SELECT VAL(note) FROM Halves", "error 195"},
        {"SELECT LEFT('a')", "error 174"},
        {"SELECT nothing FROM Halves", "error 207"},
        {"SELECT kg AS weight FROM Halves WHERE weight > 1", "error 207"},
        {"SELECT * FROM Nothing", "error 208"},
        {"SELECT Halves.id FROM Halves h", "error 4104"},
        {"SELECT id FROM Halves, Stock", "error 209"},
        {"SELECT lot, kg FROM Halves GROUP BY lot", "error 8120"},
        {"SELECT * FROM Halves GROUP BY id", "error 8120"},
        {"SELECT COUNT(*) FROM Halves ORDER BY id", "error 8120"},
        {"SELECT id FROM Halves WHERE kg = MAX(kg)", "error 147"},
        {"SELECT SUM(note) FROM Halves", "error 8117"},
        {"SELECT MAX([dado de-baja]) FROM Buyers", "error 8117"},
        {"SELECT DISTINCT lot FROM Halves ORDER BY kg", "error 145"},
        {"SELECT * FROM (SELECT id FROM Halves ORDER BY id) t", "error 1033"},
        {"SELECT * FROM (SELECT COUNT(*) FROM Halves) t", "error 8155"},
        {"SELECT * FROM (SELECT id, * FROM Halves) t", "error 8156"},
        {"SELECT 1 WHERE 1 IN (SELECT * FROM Halves)", "error 116"},
        {"SELECT * FROM Stock WHERE Day = 5", "error 206"},
        {"INSERT Halves (lot, LOT) VALUES (1, 2)", "error 264"},
        {"UPDATE Halves SET lot = 1, [Lot] = 2", "error 264"},
        {"INSERT Halves (lot, kg) VALUES (1)", "error 213"},
        {"UPDATE Stock SET kg = 1", "error 4405"},
    });
}

TEST_F(Language, HostileTextIsAnErrorNotACrash) {
    const auto nested = [](const char* open, const char* close, int depth) {
        return "SELECT " + QString(open).repeated(depth) + "1" + QString(close).repeated(depth);
    };
    for (const QString& batch :
         {nested("(", ")", 50'000), nested("- ", "", 50'000), nested("1+", "", 50'000), nested("(SELECT ", ")", 50'000),
          nested("NULLIF(", ", 2)", 60), QString("IF 1=1 ").repeated(50'000)})
        EXPECT_EQ(answer(batch), "error 191") << batch.left(30);

    EXPECT_EQ(answer("SELECT id FROM Halves WHERE lot = 5" + QString(" OR lot = 6").repeated(1500)), "3");

    const QString statement =
        "SELECT TOP 1 CASE WHEN s.kg IN (1, 2) THEN CAST(id AS char(3)) END [a], COUNT(*) OVER () FROM dbo.Stock s";
    for (qsizetype size = 0; size < statement.size(); ++size)
        EXPECT_NO_THROW(answer(statement.left(size)));
}

TEST_F(Language, CrosstabHasAColumnForEachPivotValue) {
    const QString call =
        "exec pr_crosstab  'Stock', 'LTRIM(BUYER)', 'CATEGORY,lot','KG', 'SUM',' %1 AND KG>0.001 ', ' ORDER BY CATEGORY DESC'";
    const BatchResult result = m_driver->execute(call.arg("Day>=''01/01/1990''"));
    ASSERT_EQ(answerOf(result).toUpper().remove(u' '), "VA|5|NULL|90;NO|7|100.2|110.1");
    QStringList names;
    for (const Field& field : result.results.at(0).fields())
        names << field.Name.toUpper();
    EXPECT_EQ(names.join(u','), "CATEGORY,LOT,SUM_9,SUM_AB");

    EXPECT_EQ(m_driver->execute(call.arg("lot=0")).results.at(0).columnCount(), 2);
    EXPECT_EQ(answer(call.arg("1=1 DELETE Halves WHERE 1=1")), "error 102");
}
