#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "app/Logs.h"
#include "app/ServerClock.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Form.h"
#include "support/PlantTest.h"
#include "support/WatchedDriver.h"

#include <QElapsedTimer>

#include <gtest/gtest-spi.h>

using testing::ElementsAre;

namespace {

/// Refuses one kind of statement, as a server may refuse a COMMIT.
Connection::DriverFactory refusing(const QString& refused) {
    return WatchedDriver::factory([refused](const QString& batch) -> std::optional<BatchResult> {
        if (!batch.startsWith(refused, Qt::CaseInsensitive))
            return std::nullopt;
        return BatchResult{.results = {}, .errors = {{errors::kBadStatement, "log lleno", "42000", 9002}}};
    });
}

class Batches : public PlantTest {
protected:
    Batches() {
        exec("CREATE TABLE t (id int NOT NULL PRIMARY KEY, code nvarchar(10), note nvarchar(50), kg money, ok bit, "
             "fecha datetime)");
    }
    static QString insert(int id) { return sql::format("INSERT INTO t (id) VALUES (?)", id); }
};

} // namespace

TEST_F(Batches, TypedTextsAreWrittenAsTheirColumnsAsk) {
    const Recordset table = query("SELECT * FROM t");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"[code]", "12", "'        12'"},
        {"code", "D'A", "'DA        '"},
        {"note", " x'); DROP TABLE t -- ", "'x); DROP TABLE t --'"},
        {"note", " ", "NULL"},
        {"note", "null", "NULL"},
        {"kg", "1.234,5 OR 1=1", "1234.5"},
        {"kg", "", "0"},
        {"ok", "", "0"},
        {"ok", "2", "1"},
        {"fecha", "5/3/24 14:30", "'2024-03-05T14:30:00'"},
        {"fecha", "14:30", "'1900-01-01T14:30:00'"},
        {"fecha", "31/02/2025", "NULL"},
    };
    for (const auto& [column, typed, literal] : cases)
        EXPECT_THAT(ListaCampos().AgregaCampoSegunTipo(table, column, typed).literals(), ElementsAre(literal)) << typed;
    EXPECT_THROW(ListaCampos().AgregaCampoSegunTipo(table, "otra", "1"), Error);
}

TEST_F(Batches, AnUpdateTouchesOnlyTheRowsOfItsCondition) {
    const auto row = [](int id, const char* note) {
        return ListaCampos().AgregaCampo("id", id).AgregaCampo("note", note);
    };
    const ListaCampos weighed = ListaCampos().AgregaCampo("kg", 112.5_kg);
    EXPECT_FALSE(
        GActualizarDatoScript({ArmaSentenciaSQL(row(1, "somewhere"), "t"), " ", ArmaSentenciaSQL(row(2, "D'AGUA"), "t"),
                               ArmaSentenciaSQL(row(3, ""), "t"), ArmaSentenciaSQL(weighed, "t", "note = 'somewhere'"),
                               ArmaSentenciaSQL(weighed, "t", " Where id = 3")})
            .HuboError);
    EXPECT_TRUE(GActualizarDatoScript({ArmaSentenciaSQL(weighed, "t", "")}, {.MuestraMensaje = false}).HuboError);
    EXPECT_THAT(lines("SELECT id, note, kg FROM t ORDER BY id"),
                ElementsAre("1|somewhere|112,5", "2|DAGUA|NULL", "3||112,5"));
}

TEST_F(Batches, AFailureIsRolledBackLoggedAndShown) {
    boxes.expect("Aviso al Operador!");
    const BatchOutcome outcome =
        GActualizarDatoScript({insert(1), insert(1), "INSERT INTO t (id, note) VALUES (2, 'a''b')"});

    EXPECT_TRUE(outcome.HuboError);
    EXPECT_EQ(outcome.NroError, native::kDuplicateKey);
    EXPECT_TRUE(boxes.last().text.startsWith("2627 : "));
    EXPECT_EQ(boxes.last().text.count('\n'), 1);
    EXPECT_FALSE(gBase().gCnn.inTransaction());
    EXPECT_EQ(rows("t"), 0);
    EXPECT_THAT(lines("SELECT Error, Usuario FROM AUX_ERR"), ElementsAre("2627|admin"));
    EXPECT_EQ(scalar("SELECT Sql FROM AUX_ERR").toText(), outcome.SqlEjecutado);
}

TEST_F(Batches, ADuplicateThatTheCallerExpectsShowsNoBox) {
    const BatchOutcome outcome = GActualizarDatoScript({insert(1), insert(1)}, {.ControlaDuplicado = true});
    EXPECT_TRUE(outcome.HuboError);
    EXPECT_FALSE(outcome.MensajeError.isEmpty());
    EXPECT_THAT(lines("SELECT Error, Descripcion FROM AUX_ERR"), ElementsAre("2627|"));
}

TEST_F(Batches, ARefusedCommitOrAClosedConnectionIsNoSave) {
    gBase().gCnn.setDriverFactory(refusing("COMMIT"));
    ASSERT_TRUE(gBase().ReintentaConectar());
    boxes.expect("9002 : log lleno");
    EXPECT_TRUE(GActualizarDatoScript({insert(1)}).HuboError);
    EXPECT_EQ(rows("t"), 0);
    EXPECT_EQ(rows("AUX_ERR"), 1);

    gBase().close();
    boxes.expect("Aviso al Operador!");
    EXPECT_TRUE(GActualizarDatoScript({insert(1)}).HuboError);
}

TEST_F(Batches, AReadThatFailsInsideATransactionStopsTheSave) {
    gBase().gCnn.setDriverFactory(refusing("SELECT"));
    ASSERT_TRUE(gBase().ReintentaConectar());
    boxes.tolerateOthers();
    EXPECT_EQ(Cfg("PIVA"), "");
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().title.contains("AbrirRecordset"));

    // Inside the transaction the read throws without a box, which would wait with the write lock held.
    const Transaction transaction = gBase().transaction();
    EXPECT_THROW(Cfg("PIVA"), Error);
    EXPECT_THROW(FechaServidor(), Error);
}

TEST_F(Batches, AnyBoxShownWhileATransactionIsOpenFailsTheTest) {
    // A box that only tells waits for the end of the transaction, and then passes.
    boxes.expect("Grabado", Answer::None, [] { EXPECT_FALSE(gBase().gCnn.inTransaction()); });
    {
        const HeldMessages held;
        const Transaction transaction = gBase().transaction();
        showMessage("Grabado", Icon::Information);
    }
    boxes.verify();

    boxes.tolerateOthers();
    const Transaction transaction = gBase().transaction();
    constexpr auto kFailure = "shown while a transaction is open";
    boxes.expect("Grabado");
    EXPECT_NONFATAL_FAILURE(showMessage("Grabado", Icon::Information), kFailure);
    EXPECT_NONFATAL_FAILURE(std::ignore = confirm("¿Sigue?", {}), kFailure);
    EXPECT_NONFATAL_FAILURE(std::ignore = askText({.text = "Clave"}), kFailure);
    EXPECT_NONFATAL_FAILURE(std::ignore = gBase().TratamientoErrores(Error(errors::kInternal, "x"), "Cfg"), kFailure);

    // So does any other window that waits for the operator: a lookup list or another modal form, a file dialog.
    constexpr auto kDialogFailure = "opened while a transaction is open";
    Form list("Lib_FrmCons3", "Consulta");
    ui::whenShown("Lib_FrmCons3", [&list] { list.close(); });
    EXPECT_NONFATAL_FAILURE(list.showModal(), kDialogFailure);
    const FileDialogSeam chooser([](const QString&, const QString&) { return std::nullopt; });
    EXPECT_NONFATAL_FAILURE(std::ignore = DialogoArchivo("Imagen", "Todas|*.*"), kDialogFailure);
}

TEST_F(Batches, ANumberIsTakenInsideTheTransactionAfterTheStatementsBeforeIt) {
    const Batch::Numbered next = [] { return insert(gBase().highestForUpdate("t", "id").toInt() + 1); };
    EXPECT_FALSE(GActualizarDatoScript(Batch{insert(1)} << next << insert(10) << next).HuboError);
    EXPECT_THAT(lines("SELECT id FROM t ORDER BY id"), ElementsAre("1", "2", "10", "11"));
    EXPECT_THROW(gBase().highestForUpdate("t", "id"), Error);

    // What the statement throws undoes the whole batch, and is told as the program's own text.
    boxes.expect("Aviso al Operador!");
    const Batch::Numbered unreadable = []() -> QString { throw Error(errors::kInvalidArgument, "sin número"); };
    const BatchOutcome outcome = GActualizarDatoScript(Batch{insert(20)} << next << unreadable);
    EXPECT_TRUE(outcome.HuboError);
    EXPECT_EQ(boxes.last().text.trimmed(), "sin número");
    EXPECT_FALSE(gBase().gCnn.inTransaction());
    EXPECT_EQ(rows("t"), 4);
    EXPECT_EQ(scalar("SELECT Sql FROM AUX_ERR").toText(), outcome.SqlEjecutado);
    EXPECT_TRUE(outcome.SqlEjecutado.contains(insert(21)));
}

TEST_F(Batches, AStationThatTakesANumberWaitsForTheOneThatHoldsItAndReadsDoNot) {
    const Transaction holding = gBase().transaction();
    std::ignore = gBase().highestForUpdate("t", "id");
    Connection other;
    other.Open(login());
    other.setCommandTimeout(1);
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(other.BeginTrans(), DatabaseError);
    EXPECT_GE(waited.elapsed(), 900);
    waited.restart();
    EXPECT_EQ(other.query("SELECT COUNT(*) FROM t")[0].toInt(), 0);
    EXPECT_LT(waited.elapsed(), 500);
}

TEST_F(Batches, AnErrorWhileSavingIsExplainedByItsKind) {
    exec(insert(1));
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { gBase().execute(insert(1)); }, "Clave Duplicada"},
        {[] { gBase().execute("INSERT INTO t (id) VALUES (NULL)"); }, "NULOS NO PERMITIDO"},
        {[] { throw Error(errors::kWrongValueType, "tipo"); }, "En el campo: kg"},
        {[] { gBase().execute("INSERT INTO t (id) VALUES ('x')"); }, "En el campo: kg"},
        {[] { gBase().execute("INSERT INTO t (id, kg) VALUES (3, '1,5')"); }, "En el campo: kg"},
        {[] { gBase().execute("UPDATE t SET fecha = 'ayer'"); }, "En el campo: kg"},
        {[] { gBase().execute("UPDATE t SET fecha = '31/02/2026'"); }, "En el campo: kg"},
        {[] { gBase().execute("UPDATE t SET ok = 1 WHERE id = CAST('x' AS decimal(5, 2))"); }, "En el campo: kg"},
        {[] { gBase().execute("DELETE FROM otra"); }, "Actualizar Datos"},
    };
    for (const auto& [save, box] : cases) {
        boxes.expect(box);
        EXPECT_EQ(runStep([](const Error& error) { return MensajeErrorActualizacion(error, "kg"); }, save),
                  StepResult::Aborted);
    }
}

using ActionLog = PlantTest;

TEST_F(ActionLog, KeepsApostrophesAndCutsWhatIsTooLong) {
    RegistraAccion({.kind = ActionKind::Baja,
                    .TC = "RM",
                    .IdComprobante = "1'2",
                    .Detalle = QString(300, 'x'),
                    .Cuenta = " 12345678901234567"});
    EXPECT_THAT(lines("SELECT TC, IdComprobante, IdComplemento, Tipo_accion, Usuario, LEN(SYSTEMUSER), Cuenta "
                      "FROM X_KQ_CPTEACCIONES"),
                ElementsAre("RM|1'2|0|B|admin|255|123456789012345"));
}

namespace {

/// A row loaded by this station, which the test's own connection changes as another station would.
class LoadedRows : public PlantTest {
protected:
    static constexpr auto kRefusal = "Otra estación lo modificó.";

    LoadedRows() {
        exec("CREATE TABLE r (id int NOT NULL PRIMARY KEY, note nvarchar(50), kg money, fecha datetime, state int, "
             "remark ntext)");
    }
    void reset() {
        exec("DELETE FROM r");
        exec("INSERT INTO r (id, note, kg, fecha, remark) VALUES (1, ?, 1.5, ?, 'x')", QString("MATARIFE 😀 PAZ"),
             QDateTime(QDate(2026, 12, 29), QTime(13, 45, 12, 345)));
        loaded = LoadedRecord(gBase().query("SELECT * FROM r WHERE id = 1"));
    }
    BatchOutcome save(const ListaCampos& columns) {
        return GActualizarDatoScript({ArmaSentenciaSQL(columns, "r", "id = 1", loaded, kRefusal)},
                                     {.MuestraMensaje = false});
    }
    QString log() const {
        QFile file(QDir(home()).filePath(kErrorLogName));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    LoadedRecord loaded;
};

} // namespace

TEST_F(LoadedRows, OnlyAnotherStationsRealChangeOfAnyComparableColumnIsRefused) {
    const struct {
        const char* theirs;
        ListaCampos mine;
        bool refused;
    } cases[] = {
        {"", ListaCampos().AgregaCampo("note", "OTRO"), false},
        {"note = N'matarife 😀 paz'", ListaCampos().AgregaCampo("kg", 2), true},
        {"note = N'MATARIFE 😀 PAZ '", ListaCampos().AgregaCampo("kg", 2), true},
        // Read by the screen's rules, though not written.
        {"state = 3", ListaCampos().AgregaCampo("kg", 2), true},
        {"fecha = '2026-12-29T13:45:12'", ListaCampos().AgregaCampo("kg", 2), true},
        // Their save stored what this one stores.
        {"note = 'NORMAL', kg = 2", ListaCampos().AgregaCampo("note", "NORMAL").AgregaCampo("kg", 2), false},
        // No server compares a long text with =.
        {"remark = 'y'", ListaCampos().AgregaCampo("kg", 2), false},
    };
    for (const auto& each : cases) {
        reset();
        if (*each.theirs != 0)
            exec("UPDATE r SET " + QString(each.theirs) + " WHERE id = 1");
        const QStringList before = lines("SELECT * FROM r");
        const BatchOutcome outcome = save(each.mine);
        EXPECT_EQ(outcome.HuboError, each.refused) << each.theirs;
        if (each.refused) {
            EXPECT_EQ(outcome.MensajeError.trimmed(), kRefusal);
            EXPECT_EQ(lines("SELECT * FROM r"), before) << each.theirs;
        } else {
            EXPECT_EQ(rows("r WHERE kg = ? OR note = 'OTRO'", 2), 1) << each.theirs;
        }
    }
    EXPECT_TRUE(log().contains("r: no se comparan remark")) << log().toStdString();
    EXPECT_FALSE(log().contains("note")) << log().toStdString();
}

TEST_F(LoadedRows, ARefusalIsAFailedBatchInTheLogAndADeletionIsGuardedToo) {
    reset();
    exec("UPDATE r SET state = 1");
    const BatchOutcome outcome = save(ListaCampos().AgregaCampo("kg", 2));
    EXPECT_EQ(outcome.NroError, native::kRaised);
    EXPECT_EQ(scalar("SELECT Sql FROM AUX_ERR WHERE Error = ?", native::kRaised).toText(), outcome.SqlEjecutado);

    const auto remove = [&] {
        return GActualizarDatoScript({loadedDeletion("r", "id = 1", loaded, kRefusal)}, {.MuestraMensaje = false});
    };
    EXPECT_TRUE(remove().HuboError);
    EXPECT_EQ(rows("r"), 1);
    loaded = LoadedRecord(gBase().query("SELECT * FROM r WHERE id = 1"));
    EXPECT_FALSE(remove().HuboError);
    EXPECT_EQ(rows("r"), 0);
}

TEST_F(LoadedRows, AGuardedUpdateThatTheDatabaseRefusesShowsThatErrorAlone) {
    reset();
    boxes.expect("515");
    const BatchOutcome outcome = GActualizarDatoScript(
        {ArmaSentenciaSQL(ListaCampos().AgregaCampo("id", Value()), "r", "id = 1", loaded, kRefusal)});
    EXPECT_EQ(outcome.NroError, native::kNullRefused);
    for (const QString& told :
         {boxes.last().text, outcome.MensajeError, scalar("SELECT Descripcion FROM AUX_ERR").toText()})
        EXPECT_FALSE(told.contains(kRefusal)) << told.toStdString();
}

TEST_F(LoadedRows, AScreenThatCannotTellWhatItsUntouchedSaveWritesSaysSoInTheLog) {
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"Pantalla.bien", [] { return true; }},
        {"Pantalla.sinValor", [] { return false; }},
        {"Pantalla.falla", []() -> bool { throw Error(errors::kNoCurrentRow, "No se leyó la columna kg."); }},
    };
    for (const auto& [routine, step] : cases)
        normaliseLoaded(routine, step);
    EXPECT_FALSE(log().contains("Pantalla.bien")) << log().toStdString();
    EXPECT_EQ(log().count("sin cambios el registro cargado"), 2) << log().toStdString();
    EXPECT_TRUE(log().contains("la columna kg.")) << log().toStdString();
}
