#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "db/OracleRewrite.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/tsql/Scanner.h"
#include "support/PlantTest.h"

#include <cmath>
#include <limits>

// Sibling programs add columns of their own beside ours, and every column read is compared: whatever a plant's column
// holds, a save that changed nothing of it is taken, and another station's change of it is refused. Each row of the
// table is one column with one value; the same guard is then rewritten for Oracle, where it must compare the same
// value.

namespace {

constexpr auto kRefusal = "Otra estación modificó este registro.";

/// What a real column holds after a float32 has been stored in it.
double asReal(double value) {
    return static_cast<double>(static_cast<float>(value));
}

const QString kLongText = QString(1200, u'ñ') + "😀" + QString(900, u'x');

struct Column {
    const char* type;
    Value held;
    /// What another station stores there.
    Value theirs;
    /// How the Oracle form of the guard compares the column; none where the column is left out as inexact.
    QString oracle;
};

const Column kColumns[] = {
    {"int", std::numeric_limits<qint32>::min(), 0, "extra = -2147483648"},
    {"bigint", (qint64{1} << 53) + 1, qint64{1} << 53, "extra = 9007199254740993"},
    {"bigint", std::numeric_limits<qint64>::max(), 0, "extra = 9223372036854775807"},
    {"bit", true, false, "extra = 1"},
    {"decimal(18, 4)", Currency::fromUnits(999'999'999'999'999'999), Currency::fromUnits(1),
     "extra = 99999999999999.9999"},
    {"decimal(18, 4)", Currency::fromUnits(-1), Currency::fromUnits(1), "extra = -0.0001"},
    {"money", Currency::fromUnits(std::numeric_limits<qint64>::max()), 0, "extra = 922337203685477.5807"},
    {"float", 1e19, std::nextafter(1e19, 0.0), "extra = 1e+19D"},
    {"float", 3.4e38, 0.1, "extra = 3.4e+38D"},
    {"float", 1e-30, 1e-31, "extra = 1e-30D"},
    {"float", -1.5e-7, 1.5e-7, "extra = -1.5e-07D"},
    {"float", 0.1, std::nextafter(0.1, 1.0), "extra = 1e-01D"},
    {"real", asReal(1e19), 1e19, "extra = 9.999999980506448e+18D"},
    {"real", asReal(3.4e38), 3.4e38, "extra = 3.3999999521443642e+38D"},
    {"real", asReal(1e-30), 1e-30, "extra = 1.0000000031710769e-30D"},
    {"real", asReal(1.5e-7), 1.5e-7, "extra = 1.500000053056283e-07D"},
    {"real", asReal(0.1), 0.1, "extra = 1.0000000149011612e-01D"},
    {"date", QDate(2026, 12, 29), QDate(2026, 12, 30),
     "extra = TO_DATE('2026-12-29T00:00:00','YYYY-MM-DD\"T\"HH24:MI:SS')"},
    // Only the milliseconds change.
    {"datetime", QDateTime(QDate(2026, 12, 29), QTime(13, 45, 12, 347)),
     QDateTime(QDate(2026, 12, 29), QTime(13, 45, 12)),
     "extra = TO_TIMESTAMP('2026-12-29T13:45:12.347','YYYY-MM-DD\"T\"HH24:MI:SS.FF3')"},
    // A clock time is kept on day zero.
    {"datetime", QDateTime(QDate(1900, 1, 1), QTime(23, 59, 59, 997)), QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
     "extra = TO_TIMESTAMP('1900-01-01T23:59:59.997','YYYY-MM-DD\"T\"HH24:MI:SS.FF3')"},
    {"char(6)", "AB    ", "ab    ", "DBMS_LOB.COMPARE((TO_NCLOB(extra) || TO_NCLOB('.')), TO_NCLOB('AB    .')) = 0"},
    {"nchar(6)", "Ñ😀   ", "ñ😀   ", "DBMS_LOB.COMPARE((TO_NCLOB(extra) || TO_NCLOB('.')), TO_NCLOB(N'Ñ😀   .')) = 0"},
    // Only a trailing blank changes.
    {"varchar(50)", "Peña 😀", "Peña 😀 ",
     "DBMS_LOB.COMPARE((TO_NCLOB(extra) || TO_NCLOB('.')), TO_NCLOB(N'Peña 😀.')) = 0"},
    {"nvarchar(50)", "2026-12-29T14:19:44", "2026-12-29T14:19:45",
     "DBMS_LOB.COMPARE((TO_NCLOB(extra) || TO_NCLOB('.')), TO_NCLOB('2026-12-29T14:19:44.')) = 0"},
    // Past what a binary sort key of Oracle's holds: compared whole, the change of its last character too.
    {"nvarchar(4000)", kLongText, kLongText.chopped(1) + "y",
     "DBMS_LOB.COMPARE((TO_NCLOB(extra) || TO_NCLOB('.')), (TO_NCLOB(N'ñ"},
    {"text", "largo", "otro", {}},
    {"ntext", "Ñandú 😀", "otro", {}},
    {"varbinary(16)", QByteArray::fromHex("00ff10"), QByteArray::fromHex("00ff11"), {}},
};

class LoadedColumns : public PlantTest {
protected:
    BatchOutcome save(const QString& table, const ListaCampos& columns, const LoadedRecord& loaded) {
        return GActualizarDatoScript({ArmaSentenciaSQL(columns, table, "id = 1", loaded, kRefusal)},
                                     {.MuestraMensaje = false});
    }
    LoadedRecord load(const QString& table) {
        return LoadedRecord(gBase().query("SELECT * FROM " + table + " WHERE id = 1"));
    }
    QString log() const {
        QFile file(QDir(home()).filePath(kErrorLogName));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
};

} // namespace

TEST_F(LoadedColumns, EveryTypeSavesUntouchedAndChangedAndIsRefusedAfterAnotherStationsChange) {
    const QString table = "s";
    for (const Column& column : kColumns) {
        const std::string what = column.type + (" " + sql::literal(column.held).left(40)).toStdString();
        exec("CREATE TABLE " + table + " (id int NOT NULL PRIMARY KEY, ours nvarchar(20), extra " + column.type + ")");
        exec("INSERT INTO " + table + " (id, ours, extra) VALUES (1, 'A', ?)", column.held);
        const auto held = [&] {
            return scalar("SELECT COUNT(*) FROM " + table + " WHERE ours = ? AND " + holdsExactly("extra", column.held),
                          "A");
        };
        ASSERT_EQ(held().toInt(), 1) << what;

        // Untouched, and then changed, by this station alone.
        LoadedRecord loaded = load(table);
        const bool compared = !column.oracle.isEmpty();
        EXPECT_EQ(loaded.inexact().contains("extra"), !compared) << what;
        const ListaCampos untouched = ListaCampos().AgregaCampo("ours", "A");
        EXPECT_FALSE(save(table, untouched, loaded).HuboError) << what;
        loaded = load(table);
        EXPECT_FALSE(
            save(table, ListaCampos().AgregaCampo("ours", "B").addVerbatim("extra", column.theirs), loaded).HuboError)
            << what;
        EXPECT_EQ(rows(table + " WHERE ours = 'B' AND " + holdsExactly("extra", column.theirs)), 1) << what;

        // Another station changes the column after this one loaded the row.
        exec("UPDATE " + table + " SET ours = 'A', extra = ?", column.held);
        loaded = load(table);
        exec("UPDATE " + table + " SET extra = ?", column.theirs);
        const BatchOutcome outcome = save(table, ListaCampos().AgregaCampo("ours", "C"), loaded);
        EXPECT_EQ(outcome.HuboError, compared) << what;
        EXPECT_EQ(rows(table + " WHERE ours = ?", compared ? "A" : "C"), 1) << what;
        EXPECT_EQ(outcome.MensajeError.trimmed(), compared ? kRefusal : "") << what;

        // The same guard on Oracle: it reads as a whole statement and compares the same value.
        exec("UPDATE " + table + " SET ours = 'A', extra = ?", column.held);
        const QString update = ArmaSentenciaSQL(untouched, table, "id = 1", load(table), kRefusal).section(u'\r', 0, 0);
        const QString oracle = rewriteForOracle(update);
        const std::vector<tsql::Token> tokens = tsql::scan(oracle);
        EXPECT_TRUE(std::ranges::none_of(tokens, [](const tsql::Token& token) {
            return token.kind == tsql::TokenKind::Unclosed;
        })) << oracle.toStdString();
        EXPECT_EQ(tokens.back().depth, 0) << oracle.toStdString();
        if (compared) {
            EXPECT_TRUE(oracle.contains(column.oracle)) << what << "\n  " << oracle.toStdString();
        } else {
            EXPECT_FALSE(oracle.section("WHERE", 1).contains("extra")) << oracle.toStdString();
        }
        exec("DROP TABLE " + table);
    }
    // Left out, and said so once.
    EXPECT_EQ(log().count("s: no se comparan extra"), 1) << log().toStdString();
}

// A binary float of some servers holds an infinity or a NaN, which no literal writes: such a column is left out, so
// that its row can still be saved.
TEST(LoadedFloats, AnInfinityOrANaNIsLeftOutRatherThanRefusingEverySave) {
    for (const double odd : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        ResultSet rows(
            {Field{.Name = "id", .Type = FieldType::Integer}, Field{.Name = "extra", .Type = FieldType::Float}});
        rows.append(7);
        rows.append(odd);
        const LoadedRecord loaded{Recordset(std::move(rows))};
        EXPECT_EQ(loaded.inexact(), QStringList{"extra"}) << odd;
        EXPECT_EQ(loaded.unchanged(), "id = 7") << odd;
    }
}
