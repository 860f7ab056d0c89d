#include "platform/tsql/Scanner.h"
#include "support/StatementShapes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <span>

// Every UPDATE and DELETE of a plant table that the tests make the program send, held to what keeps it from writing
// over another station's change. Whoever adds a write decides which of these it is.

namespace {

using tsql::Token;

/// A table and the whole WHERE of its write, as the shapes write them: texts as 'x', numbers of more than one digit
/// as 1000.
struct Rule {
    const char* table;
    const char* where;
    const char* reason;
};

/// Writes of a row that was read before, which another station may have changed since: each is held to a condition of
/// its own, which the statement tests as it writes. T(c) stands for the exact comparison of the text column c.
constexpr Rule kOwnConditions[] = {
    {"X_KQ_TROPA", R"(TieneRemanente = 1 AND ID = \d+)", "a remnant that still waits"},
    {"X_KQ_TROPA", R"(ID = \d+ AND \(IdPlanillaMatanza IS NULL OR IdPlanillaMatanza = 0\))", "a lot free of a sheet"},
    {"X_KQ_TROPA", R"(IdTropa = \d+ AND Dte = 'x' AND IdPlanillaMatanza = \d+)",
     "the source of a remnant lot that the same batch deletes as it was loaded"},
    {"X_KQ_TROPA", R"(IDTROPA = \d+ AND fechahorafinromaneo IS NULL)", "a lot whose weighing is still open"},
    {"X_KQ_TROPA_STOCK", R"(id = \d+ AND NroRemito = 'x')", "a return by the note listed"},
    {"X_KQ_TROPA_STOCK", R"(ID = \d+ AND NROREMITO = 'x' AND TC = 'x')", "a half still on the voucher that holds it"},
    {"X_KQ_TROPA_STOCK", R"(ID = \d+ AND NROREMITO IS NULL AND TC IS NULL)", "a half still in stock"},
    {"X_KQ_TROPA_STOCK", R"(IDPLANILLA = \d+ AND IDTROPA = \d+ AND \(NroRemito IS NULL OR NroRemito = ''\))",
     "the halves of the closed lot that are still in stock"},
    {"X_KQ_TROPA_CUARTEODESP", R"(ID = \d+ AND IDCOMPROBANTE = 'x' AND TC = 'x')",
     "a quarter still on the voucher that holds it"},
    {"X_KQ_TROPA_CUARTEODESP", R"(ID = \d+ AND IDCOMPROBANTE IS NULL AND TC IS NULL)", "a quarter still in stock"},
    {"X_KQ_TROPA_EMPAQUE",
     R"(id = \d+ AND idpreparacion = \d+ AND SECUENCIA = \d+ AND T\(idArticulo\) AND KG = \d+ AND Bultos = \d+ )"
     R"(AND IDTROPA = \d+ AND IDPLANILLA = \d+ AND (T\(TC\)|TC IS NULL) AND (T\(IdComprobante\)|IdComprobante IS NULL) )"
     R"(AND (T\(observaciones\)|observaciones IS NULL))",
     "a box as loaded"},
    {"X_KS_UNIDAD", R"(IdUnidad = 'x' AND T\(Descripcion\))", "a code's description as it was shown"},
    {"X_KS_RUBROS", R"(IdRubro = 'x' AND T\(Descripcion\))", "a code's description as it was shown"},
};

/// Writes that depend on no row read before, with why.
constexpr Rule kReadNothing[] = {
    {"X_KQ_TROPA", R"(ANIO IS NULL)", "gives every lot without a year that of its DT-e"},
    {"X_KQ_TROPA", R"(fechahoraalta >= '[^']+' AND fechahoraalta < '[^']+')", "closes the offal of a day's lots"},
    {"X_KQ_TROPA_CUARTEODESP", R"(IDCOMPROBANTE = 'x' AND TC = 'x')",
     "labels the quarters of the voucher just written"},
    {"X_KQ_TROPA_EMPAQUE_CAB", R"(IDPREPARACION = \d+)", "finishes the order that this station runs"},
    {"X_KQ_TROPA_AUX", R"((USUARIO|Usuario) = 'x')", "the user's own report rows"},
    {"X_KQ_TROPA_AUX", R"(idTropa = \d+ AND clasif4 = 'x' AND Tipo = 'x')", "the user's own report rows"},
    {"AUX_SUBDIARIOS", R"(RTRIM\(LTRIM\(USUARIO\)\) = 'x')", "the user's own report rows"},
    {"TA_CONFIGURACION", R"(CLAVE = 'x' AND GRUPO = 'x')", "a setting is stored as the operator sets it"},
    {"TA_CONFIG_FORM", R"(FORMULARIO = 'x' AND USUARIO = ('x'|'')( AND \(NOMBRE = 'x' OR TIPOOBJETO = 'x'\))?)",
     "a screen's layout is stored whole as it is left"},
    {"X_KS_TPV", R"(CODIGO = 'x')", "marks whether a point of sale answered"},
    {"MA_CUENTAS", R"(CODIGO = 'x')", "marks an account as a customer's"},
    {"MV_TransmisionesCodigos", R"(ID = \d+)", "marks a scanned code as taken"},
    {"X_KR_ARTICULOS", R"(LTRIM\(IDARTICULO\) = 'x')", "marks a category as asking for its equivalence"},
    {"X_KR_PRECIOS", R"(IdArticulo = 'x' AND IdLista = 'x' AND TipoLista = 'x')",
     "the row that the same batch has just inserted"},
    // Replication sends another company's database what this one has just stored.
    {"X_KR_ARTICULOS", R"((\(1 = 1 OR Costo > 0\) AND )?IDARTICULO = 'x')",
     "replays on another company the change stored here"},
};

/// What the tests themselves send on the program's connection, to set a database up or as another station would.
constexpr Rule kTestsOwn[] = {
    {"X_KR_ARTICULOS", R"()", "empties another company's articles"},
    {"X_KR_ARTICULOS", R"(IdArticulo = 'x')", "stores a picture by hand, to read it through the Oracle rewrite"},
    {"X_KS_COMPRADORES", R"(codigo = 'x')", "renames a buyer while the program looks a taxpayer up"},
};

/// In the order in which a write is held to them.
const std::array<std::span<const Rule>, 3> kRules{kOwnConditions, kReadNothing, kTestsOwn};

/// The tables that the schema makes, by upper-case names.
const QSet<QString>& plantTables() {
    static const QSet<QString> kTables = [] {
        QSet<QString> tables;
        for (const QString& name : QDir(":/schema").entryList({"*.sql"})) {
            QFile script(":/schema/" + name);
            if (!script.open(QIODevice::ReadOnly))
                continue;
            const std::vector<Token> tokens = tsql::scan(QString::fromUtf8(script.readAll()));
            for (size_t index = 0; index + 2 < tokens.size(); ++index) {
                if (tokens[index].is("CREATE") && tokens[index + 1].is("TABLE"))
                    tables.insert(tokens[index + 2].text.toUpper());
            }
        }
        return tables;
    }();
    return kTables;
}

/// One UPDATE or DELETE of a batch.
struct Write {
    QString table = {};
    QString where = {};
    /// The text of the statement, and whether the next one raises its refusal when it wrote no row.
    QString text = {};
    bool refusedWhenNoRow = false;
};

/// The word after which a top-level statement ends.
bool beginsStatement(const Token& token) {
    constexpr std::array kStarts{"IF",       "UPDATE", "DELETE", "INSERT", "SELECT", "BEGIN", "COMMIT",
                                 "ROLLBACK", "LOCK",   "CREATE", "ALTER",  "DROP",   "EXEC",  ";"};
    return token.depth == 0 && std::ranges::any_of(kStarts, [&](const char* start) { return token.is(start); });
}

std::vector<Write> writesOf(const QString& batch) {
    const std::vector<Token> tokens = tsql::scan(batch);
    std::vector<Write> writes;
    for (size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].depth != 0 || !(tokens[at].is("UPDATE") || tokens[at].is("DELETE")))
            continue;
        size_t end = at + 1;
        while (end < tokens.size() && !beginsStatement(tokens[end]))
            ++end;
        size_t name = at + 1;
        if (name < end && tokens[at].is("DELETE") && tokens[name].is("FROM"))
            ++name;
        if (name >= end)
            continue;
        const qsizetype stop = end < tokens.size() ? tokens[end].offset : batch.size();
        Write write{.table = tokens[name].text,
                    .text = batch.mid(tokens[at].offset, stop - tokens[at].offset).trimmed()};
        write.table.remove(QRegularExpression("^(@Admin_|dbo\\.)", QRegularExpression::CaseInsensitiveOption));
        if (const auto where = tsql::findKeyword(write.text, "WHERE", tsql::Reach::TopLevel))
            write.where = write.text.mid(where->end()).trimmed();
        write.refusedWhenNoRow = end + 4 < tokens.size() && tokens[end].is("IF") &&
                                 tokens[end + 1].text.compare("@@ROWCOUNT", Qt::CaseInsensitive) == 0 &&
                                 tokens[end + 4].is("RAISERROR");
        writes.push_back(write);
        at = end - 1;
    }
    return writes;
}

/// The guard of a loaded record: the statement's own condition in parentheses, then the comparison of the row as it
/// was read, and the refusal when that found no row.
bool guardedByLoadedRecord(const Write& write) {
    return write.refusedWhenNoRow && write.where.startsWith(u'(') && write.where.contains(") AND ");
}

/// `where` with each exact comparison of a text column written T(column), as the rules name it.
QString withTextComparisonsNamed(const QString& where) {
    static const QRegularExpression kHolds(
        R"(CONCAT\((\w+), 'x'\) COLLATE Latin1_General_BIN2 = 'x' COLLATE Latin1_General_BIN2)");
    return QString(where).replace(kHolds, "T(\\1)");
}

const Rule* ruleFor(const Write& write, std::span<const Rule> rules) {
    const QString named = withTextComparisonsNamed(write.where);
    for (const Rule& rule : rules) {
        const QRegularExpression where(QRegularExpression::anchoredPattern(rule.where));
        if (write.table.compare(rule.table, Qt::CaseInsensitive) == 0 && where.match(named).hasMatch())
            return &rule;
    }
    return nullptr;
}

/// The rule that holds `write`; none for the guard of a loaded record, and none for a write that nothing holds.
const Rule* namedRuleFor(const Write& write) {
    for (const std::span<const Rule> rules : kRules) {
        if (const Rule* rule = ruleFor(write, rules))
            return rule;
    }
    return nullptr;
}

} // namespace

TEST(WriteGuards, EveryUpdateAndDeleteOfAPlantTableIsGuardedOrSaysWhyItNeedsNoGuard) {
    const QStringList shapes = readStatementShapes(":/tests/statement-shapes.txt");
    ASSERT_GT(plantTables().size(), 40);
    QSet<const Rule*> used;
    int loaded = 0;
    for (const QString& shape : shapes) {
        for (const Write& write : writesOf(shape)) {
            if (!plantTables().contains(write.table.toUpper()))
                continue;
            if (guardedByLoadedRecord(write)) {
                ++loaded;
                continue;
            }
            if (const Rule* rule = namedRuleFor(write))
                used.insert(rule);
            else
                ADD_FAILURE() << "A write of " << write.table.toStdString()
                              << " that neither compares the row as loaded, nor has a named condition of its own, nor "
                                 "is listed among the writes that depend on no row read before:\n"
                              << write.text.toStdString();
        }
    }
    // The guard reaches the lots, the buyers, the articles and their prices, the halves and the units.
    EXPECT_GT(loaded, 50);
    // A rule that no write needs any longer goes too, so that the lists say what the program does.
    for (const std::span<const Rule> rules : kRules) {
        for (const Rule& rule : rules)
            EXPECT_TRUE(used.contains(&rule)) << rule.table << " WHERE " << rule.where << ": " << rule.reason;
    }
}

TEST(WriteGuards, TellWhatGuardsAWrite) {
    const QString refusal = "\rIF @@ROWCOUNT = 0 RAISERROR('x', 1000, 1)";
    const struct {
        QString batch;
        const char* verdict;
    } cases[] = {
        {"BEGIN TRANSACTION \r\r\rUPDATE X_KQ_TROPA_STOCK SET kg = 1000  WHERE (ID = 1) AND kg = 1000" + refusal,
         "loaded"},
        {"DELETE FROM X_KQ_TROPA_STOCK WHERE (ID = 1) AND kg = 1000" + refusal, "loaded"},
        // A comparison without the refusal passes for a save when it writes nothing.
        {"UPDATE X_KQ_TROPA_STOCK SET kg = 1000  WHERE (ID = 1) AND kg = 1000", "none"},
        {"UPDATE X_KQ_TROPA SET TieneRemanente = 0 WHERE TieneRemanente = 1 AND ID = 1" + refusal,
         "a remnant that still waits"},
        {"UPDATE [@Admin_X_KQ_TROPA] SET ANIO=YEAR(FECHADTE) WHERE ANIO IS NULL",
         "gives every lot without a year that of its DT-e"},
        {"UPDATE X_KQ_TROPA_STOCK SET kg = 1000 WHERE ID = 1", "none"},
        {"UPDATE X_KS_UNIDAD SET Descripcion = 'x' WHERE IdUnidad = 'x' AND CONCAT(Descripcion, 'x') COLLATE "
         "Latin1_General_BIN2 = 'x' COLLATE Latin1_General_BIN2",
         "a code's description as it was shown"},
        // A condition of its own is the one named, not any that begins as it does.
        {"UPDATE X_KS_UNIDAD SET Descripcion = 'x' WHERE IdUnidad = 'x' AND 1 = 1", "none"},
        {"DELETE FROM X_KQ_TROPA_EMPAQUE WHERE id = 1 AND idpreparacion = 5", "none"},
        {"SELECT 1 FROM X_KQ_TROPA WHERE ID IN (SELECT ID FROM X_KQ_TROPA_STOCK); DELETE X_KQ_TROPA WHERE ID = 1000",
         "none"},
    };
    for (const auto& each : cases) {
        const std::vector<Write> writes = writesOf(each.batch);
        ASSERT_EQ(writes.size(), 1) << each.batch.toStdString();
        const Rule* rule = namedRuleFor(writes.front());
        const QString verdict = guardedByLoadedRecord(writes.front()) ? "loaded" : rule ? rule->reason : "none";
        EXPECT_EQ(verdict, each.verdict) << each.batch.toStdString();
    }
}
