#include "TracedPlant.h"
#include "platform/forms/Look.h"
#include "stock/StockScreens.h"
#include "trace/frmDevolucionTropa.h"
#include "trace/frmDevolucionesTropa.h"

namespace {

class Returns : public TracedPlant {
protected:
    /// The ids of the halves that are in the plant.
    QString inPlant() {
        return lines("SELECT id FROM VT_TROPA_STOCK WHERE ISNULL(NroRemito, '') = '' ORDER BY id").join(u' ');
    }
    QStringList logged() {
        return lines("SELECT TC, IdComprobante, IdComplemento, Tipo_accion, SYSTEMUSER FROM X_KQ_CPTEACCIONES");
    }
    void refuseReturnOf(int id) {
        exec("ALTER TABLE X_KQ_TROPA_STOCK WITH NOCHECK ADD CONSTRAINT retenida CHECK (id <> ?)", id);
    }
    static void load(const QString& note) {
        ui::fill("txtRemito", note);
        ui::click("cmdCargar");
    }
};

TEST_F(Returns, TheNoteBoxShowsTheFocusLikeEveryBoxAndEnterStaysInIt) {
    forms::setFocusColour(Qt::cyan);
    for (const auto show :
         {+[] { forms::showScreen<frmDevolucionesTropa>(); }, +[] { forms::showScreen<frmDevolucionTropa>(); }}) {
        show();
        ui::settle();
        SCOPED_TRACE(ui::front().objectName().toStdString());
        ui::fill("txtRemito", kNote);
        const QWidget& note = ui::control("txtRemito");
        EXPECT_EQ(note.palette().color(QPalette::Base), QColor(Qt::cyan));
        ui::press(Qt::Key_Return);
        EXPECT_EQ(ui::focused(), "txtRemito");
        ui::press(Qt::Key_Tab);
        EXPECT_EQ(note.palette().color(QPalette::Base), QColor(Qt::white));
        ui::closeScreens();
    }
}

class CheckedReturns : public Returns {
protected:
    void SetUp() override {
        Returns::SetUp();
        forms::showScreen<frmDevolucionesTropa>();
        load(kNote);
    }

    void deliver(const QString& article, const char* kilos) {
        exec("INSERT INTO X_KQ_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, cantidad) VALUES ('RM', ?, ?, ?)", kNote,
             article, Currency::fromString(QString(kilos)));
    }
    static void tick(std::initializer_list<int> rows) {
        for (const int row : rows)
            ui::clickCell("ListView1", row, 0);
    }
    void confirm(const QString& outcome = {}) {
        boxes.expect("¿Desea confirmar la devolucion?", Answer::Yes);
        if (!outcome.isEmpty())
            boxes.expect(outcome);
        ui::click("cmdConfirmar");
        boxes.verify();
    }
};

TEST_F(CheckedReturns, ATickedHalfIsBackInStockAndLoggedUnderTheListedNote) {
    deliver("TNO", "222.3");
    ASSERT_EQ(ui::rows("ListView1").size(), 3U);
    EXPECT_THAT(ui::rows("ListView1")[1],
                testing::ElementsAre("☐", "2", "7", "41", "A", "TNO", "1", "I", "112,2", "05/03/2025", kNote));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Space})
        ui::press(key);
    ui::fill("txtRemito", "000100000010R");
    boxes.expect("¿Desea confirmar", Answer::No);
    ui::click("cmdConfirmar");
    EXPECT_EQ(inPlant(), "4");

    confirm("Proceso finalizado!");
    EXPECT_EQ(inPlant(), "2 4");
    EXPECT_EQ(lines("SELECT NroRemito, TC FROM X_KQ_TROPA_STOCK WHERE id = 2"), QStringList{"NULL|RM"});
    EXPECT_EQ(logged(), QStringList{"RM|000100000009R|0|B|Devolucion Tropa"});
    EXPECT_EQ(ui::rows("ListView1").size(), 2U);

    stock::carcassSheet().showModeless();
    ui::choose("cmbAnio", "2025");
    ui::click("cmCargarStock");
    using testing::IsSupersetOf;
    EXPECT_THAT(ui::rows("MSFlexGrid1"), testing::Contains(IsSupersetOf({"41", "TNO", "112,2", "1"})));
}

TEST_F(CheckedReturns, NoMoreKilosComeBackThanWentOut) {
    tick({1, 2, 3});
    confirm();
    for (int other = 0; other < 12; ++other)
        deliver(QString("A%1").arg(other), "1");
    deliver(" tno", "222.2999");
    confirm("La cantidad a devolver es mayor");
    EXPECT_EQ(inPlant(), "4");
    EXPECT_EQ(logged(), QStringList());

    // Now exactly the two steers' kilos; the cow is not on the note.
    deliver(" tno", "0.0001");
    confirm("Proceso finalizado!");
    EXPECT_EQ(inPlant(), "1 2 4");
}

TEST_F(CheckedReturns, AppliedQuantitiesHideTheNotesOwnLines) {
    deliver("TNO", "222.3");
    exec("INSERT INTO VT_X_KQ_INSUMOS_APLICACION VALUES ('RM', ?, 'TVA', 90)", kNote);
    tick({1, 2, 3});
    confirm("Proceso finalizado!");
    EXPECT_EQ(inPlant(), "3 4");
}

TEST_F(CheckedReturns, AFailureHalfWayReturnsNothing) {
    deliver("TNO", "222.3");
    refuseReturnOf(2);
    tick({1, 2});
    confirm("No se pudo cargar la devolucion.\r\n");
    EXPECT_EQ(inPlant(), "4");
    EXPECT_EQ(logged(), QStringList());

    exec("ALTER TABLE X_KQ_TROPA_STOCK DROP CONSTRAINT retenida");
    confirm("Proceso finalizado!");
    EXPECT_EQ(inPlant(), "1 2 4");
}

TEST_F(CheckedReturns, AHalfThatAnotherStationTookOffTheNoteHoldsTheWholeReturnBack) {
    deliver("TNO", "222.3");
    deliver("TVA", "90");
    for (const char* theirs : {"NroRemito = NULL", "NroRemito = '000100000010R', TC = 'RM'"}) {
        SCOPED_TRACE(theirs);
        load(kNote);
        tick({1, 3});
        exec("UPDATE X_KQ_TROPA_STOCK SET ? WHERE id = 1", sql::Raw{theirs});
        const QStringList stored = lines("SELECT id, NroRemito FROM X_KQ_TROPA_STOCK ORDER BY id");
        confirm("medias de ID 1 ya no están en el remito 000100000009R");
        EXPECT_EQ(lines("SELECT id, NroRemito FROM X_KQ_TROPA_STOCK ORDER BY id"), stored);
        EXPECT_EQ(logged(), QStringList());
        // The list is the note as it is now, and the half still on it keeps its tick.
        ASSERT_EQ(ui::rows("ListView1").size(), 2U);
        EXPECT_THAT(ui::rows("ListView1")[0],
                    testing::ElementsAre("☐", "2", "7", "41", "A", "TNO", "1", "I", "112,2", "05/03/2025", kNote));
        EXPECT_EQ(ui::rows("ListView1")[1].at(1), "3");
        EXPECT_NE(ui::rows("ListView1")[1].at(0), "☐");
        exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = ?, TC = 'RM' WHERE id = 1", kNote);
    }
    confirm("Proceso finalizado!");
    EXPECT_EQ(inPlant(), "3 4");
    EXPECT_EQ(logged(), QStringList{"RM|000100000009R|0|B|Devolucion Tropa"});
    // Each refusal is a failed batch, with the statement that wrote nothing.
    EXPECT_THAT(lines("SELECT Sql FROM AUX_ERR WHERE Error = ?", native::kRaised),
                testing::Each(HasText("WHERE id = 1 AND NroRemito = '000100000009R'")));
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 2);
}

TEST_F(CheckedReturns, OnlyANumberListsHalves) {
    boxes.expect("Debe informar el numero de remito!");
    load("  ");
    EXPECT_EQ(ui::rows("ListView1").size(), 3U);
    load("' OR ''='");
    EXPECT_EQ(ui::rows("ListView1").size(), 0U);
}

class PlainReturns : public Returns {
protected:
    void SetUp() override {
        Returns::SetUp();
        forms::showScreen<frmDevolucionTropa>();
    }

    static void remove(int row) {
        ui::clickCell("MSFlexGrid3", row, 1);
        ui::click("cmdQuitar");
    }
    void confirm(const QString& failure = {}) {
        boxes.expect("¿Esta seguro", Answer::Yes);
        if (!failure.isEmpty())
            boxes.expect(failure);
        ui::click("cmdConfirmar");
        EXPECT_EQ(ui::text("lblestado"), "Finalizado");
        EXPECT_EQ(ui::rows("MSFlexGrid3"), ui::Rows{std::vector<QString>(6)});
    }
};

TEST_F(PlainReturns, TheLinesLeftAreReturnedEvenAfterOneFails) {
    load("9");
    EXPECT_EQ(ui::text("lblestado"), "El remito ingresado es inexistente");
    load(kNote);
    load(QString(" %1 ").arg(kNote));
    ASSERT_EQ(ui::rows("MSFlexGrid3").size(), 4U);
    EXPECT_THAT(ui::rows("MSFlexGrid3")[2], testing::ElementsAre("3", "41", "TVA", "2", "D", "90"));
    remove(3);
    refuseReturnOf(1);
    confirm("retenida");
    EXPECT_EQ(inPlant(), "2 4");
    EXPECT_EQ(logged(), QStringList());
}

TEST_F(PlainReturns, AHalfThatAnotherStationTookOffTheNoteStaysWhereItWent) {
    load(kNote);
    ui::fill("txtRemito", "15");
    exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = '000100000010R' WHERE id = 1; "
         "UPDATE X_KQ_TROPA_STOCK SET NroRemito = NULL WHERE id = 3");
    confirm("medias de ID 1, 3 ya no están en el remito 000100000009R");
    EXPECT_EQ(inPlant(), "2 3 4");
    EXPECT_EQ(lines("SELECT NroRemito FROM X_KQ_TROPA_STOCK WHERE id IN (1, 5) ORDER BY id"),
              (QStringList{"000100000010R", "15"}));
}

TEST_F(PlainReturns, RemovingTheOnlyRowReturnsNothing) {
    load("15");
    remove(2);
    remove(1);
    confirm();
    EXPECT_EQ(inPlant(), "4");
}

} // namespace
