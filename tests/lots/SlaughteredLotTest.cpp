#include "LotScreen.h"
#include "platform/forms/FlexGrid.h"
#include "support/PrintedReports.h"
#include "support/WatchedDriver.h"
#include "widgets/TpDbGrid.h"

#include <QListWidget>

namespace {

/// Lot 41 went on sheet 12 with fifteen heads, and nine of them were left over.
class SlaughteredLot : public LotScreen {
protected:
    void SetUp() override {
        LotScreen::SetUp();
        m_source = addLot("0123", "B,NO,10,9\r\nB,VQ,5,5\r\n",
                          "IdPlanillaMatanza = 12, TieneRemanente = 1, Remanente = 9, valorTropa = 500, "
                          "CodigoDestino = '104', Observaciones = 'Lluvia', patente = 'AB123CD'");
        exec("INSERT INTO X_KQ_TROPA_PLANILLA VALUES (12, ?, 'marta')", QDate(2025, 3, 6));
    }

    void loadRemnant() {
        lookups::pick("0123");
        ui::click("cmdCargaRemanente");
    }
    void saveRemnant() {
        boxes.expect("ya existe con el Dte 0123", Answer::Yes);
        save();
    }
    static bool remnantWaits() { return ui::control("cmdCargaRemanente").font().bold(); }
    QStringList source() {
        return lines("SELECT TieneRemanente, Remanente, patente, idPlanillaDelRemanente FROM X_KQ_TROPA WHERE ID = ?",
                     m_source);
    }

    qint64 m_source = 0;
};

TEST_F(SlaughteredLot, IsLockedAndGetsItsLiveWeightFromOneWeighedSide) {
    addCarcasses(5, "NO", 220, {});
    open("0123");
    EXPECT_TRUE(ui::isVisible("picAviso"));
    for (const char* locked : {"patente", "CmdMas", "GRABAR", "BORRAR", "PLANILLA"})
        EXPECT_FALSE(ui::isEnabled(locked)) << locked;
    EXPECT_EQ(ui::text("lblUsrPl"), "Usuario : marta");
    EXPECT_EQ(ui::text("lblkgF"), "Kg Faenados : 1100");
    EXPECT_EQ(ui::text("cmbDestino"), "104 - Patagonia");
    EXPECT_EQ(lines("SELECT kgVivos FROM X_KQ_TROPA"), QStringList{"1999,91"});

    ui::click("cmdModificar");
    ui::fill("patente", "ZZ999ZZ");
    save();
    EXPECT_EQ(source(), QStringList{"1|9|ZZ999ZZ|NULL"});

    // Sheet 11 has no header: the date and user of sheet 12 must not pass for its own.
    addLot("0789", "", "IdPlanillaMatanza = 11");
    open("0789");
    EXPECT_EQ(ui::text("lblNumPl") + ui::text("lblFhPl") + ui::text("lblUsrPl"), "Nº : 11");
    cancel();
    open("0456");
    EXPECT_TRUE(ui::isEnabled("CmdMas"));
    EXPECT_FALSE(ui::isVisible("picPlanilla"));
}

TEST_F(SlaughteredLot, EachAmountIsUpdatedAloneAndOnlyWithANumber) {
    open("0123");
    EXPECT_EQ(ui::text("lblkgF"), "Kg Faenados : ");
    ui::press(Qt::Key_Tab);
    ui::enter("10500,5");
    boxes.expect("Actualizado!");
    ui::press(Qt::Key_Return);
    ui::fill("txtValorTropa", "1O0");
    boxes.expect("debe ingresar un número");
    ui::click("cmdActValor");
    ui::fill("txtKgVivos", "12.500");
    boxes.expect("12.500 se grabará como 12,5", Answer::No);
    ui::click("cmdActKgVivos");
    EXPECT_EQ(lines("SELECT kgVivos, valorTropa FROM X_KQ_TROPA"), QStringList{"10500,5|500"});

    loadRemnant();
    ui::fill("txtValorTropa", "7");
    boxes.expect("Para actualizar el valor, grabe primero la tropa.");
    ui::click("cmdActValor");
    EXPECT_EQ(lines("SELECT valorTropa FROM X_KQ_TROPA"), QStringList{"500"});
}

TEST_F(SlaughteredLot, AnAmountThatAnotherStationChangedIsNotWrittenOverByItsButton) {
    for (const auto& [button, box] : {std::pair{"cmdActKgVivos", "txtKgVivos"}, {"cmdActValor", "txtValorTropa"}}) {
        exec("UPDATE X_KQ_TROPA SET kgVivos = 1000, valorTropa = 500");
        open("0123");
        exec("UPDATE X_KQ_TROPA SET kgVivos = 5555, valorTropa = 6666");
        ui::fill(box, "7777");
        boxes.expect("Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.");
        ui::click(button);
        EXPECT_EQ(lines("SELECT kgVivos, valorTropa FROM X_KQ_TROPA"), QStringList{"5555|6666"}) << button;
        // As after a refused save, Enter in the DT-e's boxes loads the lot again at once, and the amount then goes.
        EXPECT_EQ(ui::focused(), "FechaDte") << button;
        EXPECT_FALSE(ui::isEnabled("GRABAR")) << button;
        ui::press(Qt::Key_Return);
        ui::press(Qt::Key_Return);
        EXPECT_EQ(ui::text("txtKgVivos") + '|' + ui::text("txtValorTropa"), "5555|6666") << button;
        ui::fill(box, "7777");
        boxes.expect("Actualizado!");
        ui::click(button);
        EXPECT_EQ(lines("SELECT kgVivos, valorTropa FROM X_KQ_TROPA"),
                  QStringList{QString(box) == "txtKgVivos" ? "7777|6666" : "5555|7777"})
            << button;
        cancel();
    }
}

TEST_F(SlaughteredLot, TheLiveWeightProposedAtLoadIsNotWrittenOverAnotherStationsOwn) {
    addCarcasses(5, "NO", 220, {});
    // Confirmed by another station between this one's read of the lot and its proposal.
    bool confirmed = false;
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([&](const QString& batch) -> std::optional<BatchResult> {
        if (!confirmed && batch.contains("SET kgVivos")) {
            confirmed = true;
            exec("UPDATE X_KQ_TROPA SET kgVivos = 5555");
        }
        return std::nullopt;
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());
    open("0123");
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(lines("SELECT kgVivos FROM X_KQ_TROPA"), QStringList{"5555"});
    ui::click("cmdModificar");
    ui::fill("patente", "ZZ999ZZ");
    boxes.expect("Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.");
    save();
    EXPECT_EQ(lines("SELECT kgVivos, patente FROM X_KQ_TROPA"), QStringList{"5555|AB123CD"});
}

TEST_F(SlaughteredLot, ItsRemnantIsTakenOverCorrectedAndDeletedWithoutTouchingIt) {
    addCarcasses(6, "NO");
    const qint64 twin = addLot("0123", "", "IdPlanillaMatanza = 11, patente = 'OTRA'");
    loadRemnant();
    EXPECT_TRUE(remnantWaits());
    EXPECT_EQ(ui::text("lblRemanente"), "Cantidad remanente: 9");
    // The remnant, its hides and its source's flag are one save.
    refuseUpdatesOf("X_KQ_TROPA");
    boxes.expect("ya existe con el Dte 0123", Answer::Yes);
    boxes.expect("Aviso al Operador!");
    save();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM X_KQ_TROPA WHERE ID > ?", twin).toInt(), 0);
    EXPECT_THAT(hides(), testing::IsEmpty());
    EXPECT_TRUE(remnantWaits());
    EXPECT_EQ(ui::text("lblRemanente"), "Cantidad remanente: 9");
    allowWritesTo("X_KQ_TROPA");
    saveRemnant();
    EXPECT_EQ(lines("SELECT IdTropa, Dte, Anio, DetalleIngreso, idPlanillaDelRemanente, IdPlanillaMatanza, valorTropa, "
                    "Observaciones, CodigoDestino, patente FROM X_KQ_TROPA WHERE ID > ?",
                    twin),
              QStringList{"41|0123|2025|B,NO,4,4\r\nB,VQ,5,5|12|NULL|500|Lluvia|104|AB123CD"});
    EXPECT_EQ(hides(), QStringList{"CUEROB|9"});
    EXPECT_FALSE(remnantWaits());

    const auto pickRemnant = [&] {
        ui::enter("");
        lookups::pick(scalar("SELECT MAX(ID) FROM X_KQ_TROPA").toText());
        ui::press(Qt::Key_F5);
    };
    pickRemnant();
    EXPECT_EQ(ui::text("lblRemanente"), "REMANENTE DE LA PLANILLA FAENA NRO 12");
    ui::fill("patente", "ZZ999ZZ");
    save();
    EXPECT_EQ(source(), QStringList{"0|9|AB123CD|NULL"});

    // Deleted, the remnant gives its heads back to its source, or it stays.
    pickRemnant();
    refuseUpdatesOf("X_KQ_TROPA");
    boxes.expect("Confirma la baja", Answer::Yes);
    boxes.expect("UPDATE rechazado en X_KQ_TROPA");
    ui::press(Qt::Key_F8);
    EXPECT_EQ(rows("X_KQ_TROPA"), 3);
    allowWritesTo("X_KQ_TROPA");
    pickRemnant();
    confirmDeletion();
    EXPECT_EQ(lines("SELECT TieneRemanente, patente FROM X_KQ_TROPA ORDER BY ID"),
              (QStringList{"1|AB123CD", "0|OTRA"}));
}

TEST_F(SlaughteredLot, ARemnantLotRefusedForAnotherStationsChangeIsLoadedAgainAndNotItsSource) {
    const qint64 remnant = addLot("0123", "B,NO,4,4\r\n", "idPlanillaDelRemanente = 12, patente = 'REM'");
    ui::enter("");
    lookups::pick(QString::number(remnant));
    ui::press(Qt::Key_F5);
    exec("UPDATE X_KQ_TROPA SET patente = 'OTRA' WHERE ID = ?", remnant);
    ui::fill("chofer", "GOMEZ");
    boxes.expect("Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.");
    save();
    ui::press(Qt::Key_Return);
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::text("patente"), "OTRA");
    EXPECT_EQ(ui::text("lblRemanente"), "REMANENTE DE LA PLANILLA FAENA NRO 12");
}

TEST_F(SlaughteredLot, AnAbandonedRemnantKeepsWaitingAndADeletedOneIsDiscarded) {
    loadRemnant();
    cancel();
    open("0456");
    ui::enter("idTropa", "42");
    save();
    EXPECT_EQ(source(), QStringList{"1|9|AB123CD|NULL"});

    loadRemnant();
    ui::press(Qt::Key_F8);
    EXPECT_EQ(source(), QStringList{"0|0|AB123CD|NULL"});
    EXPECT_TRUE(isIdle());
}

TEST_F(SlaughteredLot, ARemnantThatAnotherStationEnteredMeanwhileIsNotEnteredTwice) {
    loadRemnant();
    exec("UPDATE X_KQ_TROPA SET TieneRemanente = 0 WHERE ID = ?", m_source);
    boxes.expect("ya existe con el Dte 0123", Answer::Yes);
    boxes.expect("Otra estación ya ingresó o descartó el remanente de esta tropa.");
    save();
    EXPECT_EQ(rows("X_KQ_TROPA"), 1);
    EXPECT_THAT(hides(), testing::IsEmpty());
    EXPECT_EQ(ui::text("lblRemanente"), "Cantidad remanente: 9");
    EXPECT_EQ(ui::text("Dte"), "0123");
}

TEST_F(SlaughteredLot, ARemnantThatAnotherStationEnteredMeanwhileIsNotDiscarded) {
    // Its weighing was closed since: a discard would open it again.
    const QDateTime closed(QDate(2025, 3, 7), QTime(9, 30));
    loadRemnant();
    exec("UPDATE X_KQ_TROPA SET TieneRemanente = 0, fechahorafinromaneo = ? WHERE ID = ?", closed, m_source);
    boxes.expect("Otra estación ya ingresó o descartó el remanente de esta tropa.");
    ui::press(Qt::Key_F8);
    EXPECT_EQ(source(), QStringList{"0|9|AB123CD|NULL"});
    EXPECT_EQ(scalar("SELECT fechahorafinromaneo FROM X_KQ_TROPA WHERE ID = ?", m_source).toDateTime(), closed);
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 1);
    EXPECT_TRUE(isIdle());
}

TEST_F(SlaughteredLot, TheListPrintsOnlyForAChosenLot) {
    exec("UPDATE X_KQ_TROPA SET IdPlanillaMatanza = NULL");
    const PrintedReports printed;
    ui::choose("SSTab1", "Consulta");
    boxes.expect("Seleccione una tropa!");
    ui::click("cmdRomaneoPlaya");
    ui::click("cmdCargarPLanilla");
    ui::find<TpDbGrid>("TpDbGrid1").MsFlexGrid().setRow(1);
    boxes.expect("no tiene planilla de matanza asignada");
    ui::click("cmdRomaneoPlaya");
    EXPECT_THAT(printed.all(), testing::IsEmpty());
}

TEST_F(SlaughteredLot, TheListPrintsBothRecordsOfItsCurrentRow) {
    addCarcasses(2, "NO", 110, 105);
    addLot("0099", "B,NO,1,1\r\n", "IdTropa = 40, IdPlanillaMatanza = 11, FechaDte = '20250101'");
    PrintedReports printed;
    ui::choose("SSTab1", "Consulta");
    ui::click("cmdCargarPLanilla");
    ui::find<TpDbGrid>("TpDbGrid1").MsFlexGrid().setRow(2);
    ui::click("cmdRomaneoPlaya");
    ui::click("cmdRomaneoInterno");

    // Without its column, the sheet would pass for none and an empty record would be printed.
    ui::whenShown("FrmCampos", [] {
        auto& columns = ui::find<QListWidget>("LstLista");
        columns.setCurrentItem(columns.findItems("IdPlanillaMatanza", Qt::MatchFixedString).value(0),
                               QItemSelectionModel::ClearAndSelect);
        ui::press(Qt::Key_Space);
        ui::click("CmdAplica");
    });
    ui::click("cmdColumnas");
    boxes.expect("Seleccione una tropa!");
    ui::click("cmdRomaneoInterno");

    QStringList names;
    for (const auto& record : printed.all()) {
        names << record.name();
        EXPECT_THAT(record.lines(), testing::Contains("41 12 06/03/2025 0123")) << record.name();
        EXPECT_TRUE(record.text().contains("430,00")) << record.name();
    }
    EXPECT_EQ(names, (QStringList{"RP_ROMANEO_PLAYA", "RP_ROMANEO_INTERNO", "RP_ROMANEO_INTERNO_TPF"}));
}

} // namespace
