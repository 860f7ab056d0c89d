#include "EmbeddedTest.h"

namespace {

constexpr auto kFixture = R"(
    CREATE TABLE Buyers (codigo nvarchar(6) PRIMARY KEY, nombre nvarchar(30) NOT NULL, [dado de-baja] bit DEFAULT 0)
    CREATE TABLE Halves (id int IDENTITY(1, 1) PRIMARY KEY, lot int, buyer varchar(6), category nvarchar(4),
                         kg decimal(14, 2) CHECK (kg >= 0), price money, fecha datetime, note nvarchar(8))
    CREATE INDEX ByLot ON Halves (lot, kg)
    CREATE INDEX ByDate ON Halves (fecha)
)";

// Each view is a batch of its own, as the server wants it.
constexpr auto kViews = {
    R"(CREATE VIEW Stock AS SELECT h.id, h.lot, h.buyer, b.nombre, h.category, h.kg, CAST(h.fecha AS date) AS Day, h.note
                        FROM Halves h LEFT JOIN Buyers b ON LTRIM(RTRIM(b.codigo)) = LTRIM(RTRIM(h.buyer)))",
    "CREATE VIEW SS_Buyers AS SELECT * FROM Buyers",
};

constexpr auto kRows = R"(
    INSERT Buyers (codigo, nombre) VALUES ('ab    ', 'Ñandú'), ('    10', 'Peña'), ('     9', 'oso')
    INSERT Halves VALUES (7, 'AB', 'NO', 110.1, 0.1, '31/01/2026 18:30', NULL),
                         (7, '9', 'no  ', 100.2, 0.2, '01/02/2026', ''),
                         (5, 'ab  ', 'VA', 90, NULL, '2/1/26 07:05:09', 'R1'),
                         (7, NULL, 'NO', 80.5, NULL, NULL, '  ')
)";

QString cellText(const Value& cell) {
    if (cell.kind() == Value::Kind::Date)
        return cell.toDateTime().toString(cell.toTime() == QTime(0, 0) ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss");
    if (cell.kind() == Value::Kind::Decimal)
        return cell.toCurrency().toString();
    return cell.isNull() ? "NULL" : cell.toText();
}

} // namespace

EmbeddedTest::EmbeddedTest() {
    embedded::createDatabase(kDatabase);
    m_driver = embedded::open(kDatabase);
    expectAnswers({{"BEGIN TRAN", ""}, {kFixture, ""}});
    for (const char* view : kViews)
        expectAnswers({{view, ""}});
    expectAnswers({{kRows, ""}, {"COMMIT", ""}});
}

QString EmbeddedTest::answerOf(const BatchResult& result) {
    QStringList lines;
    for (const DbError& error : result.errors)
        lines << QString::number(error.NativeError);
    if (!lines.isEmpty())
        return "error " + lines.join(u' ');

    for (const ResultSet& rows : result.results) {
        for (int row = 0; row < rows.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < rows.columnCount(); ++column)
                cells << cellText(rows.at(row, column));
            lines << cells.join(u'|');
        }
    }
    return lines.join(u';');
}

void EmbeddedTest::expectAnswers(std::initializer_list<Case> cases) {
    for (const Case& expected : cases) {
        const BatchResult result = m_driver->execute(expected.batch);
        EXPECT_EQ(answerOf(result), expected.answer)
            << expected.batch << "\n"
            << (result.errors.empty() ? QString() : result.errors.front().Description);
    }
}
