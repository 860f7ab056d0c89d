#include "lots/frmTropaManual.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"
#include "support/StationChange.h"

#include <QLabel>

#include <thread>

namespace {

class ManualIntake : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES ('             12', 'DON JOSE'), "
             "('             13', 'ABASTO SUR')");
        exec("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('V1', 'EL OMBU', 'PR'), "
             "('V2', 'LA TAPERA', 'PR')");
        exec("INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('V1'), ('V2')");
        exec("INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza, Anio, Dte, Comprador, Vendedor) VALUES "
             "(41, 3, 2024, 'A99', '             13', 'V1'), (41, 7, 2025, 'B23', '             12', 'V2')");
        exec(
            "INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, categoria, kg, comprador, fecha, "
            "NroRemito) VALUES (41, 7, 1, 'D', 'NO', 110, '12', ?, NULL), (41, 7, 1, 'I', 'NO', 111, '12', NULL, 'R1'), "
            "(41, 3, 2, 'D', 'VQ', 90, '13', NULL, '')",
            Value(QDate(2025, 3, 5), QTime(8, 30)));
        forms::showScreen<frmTropaManual>();
    }

    QStringList stock() { return lines("SELECT idPlanilla, secuencia, lado, kg FROM X_KQ_TROPA_STOCK ORDER BY id"); }
    const QStringList kUntouched{"7|1|D|110", "7|1|I|111", "3|2|D|90"};
};

TEST_F(ManualIntake, AHalfIsAddedByKeyboardToTheLatestLotOfItsNumberAndListedInPrint) {
    ui::enter("41");
    EXPECT_EQ(ui::text("idPlanilla"), "7");
    ui::press(Qt::Key_Return);
    ui::type("abas");
    EXPECT_TRUE(ui::isVisible("Tresvolim1"));
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::text("vendedor"), "V2");
    ui::fill("vendedor", "");
    lookups::pick("EL OMBU");
    ui::press(Qt::Key_F5);
    ui::enter("6/3/25");
    lookups::pick("VAQUILLONA");
    ui::press(Qt::Key_F5);
    for (const char* typed : {"2", "d", "98,5"})
        ui::enter(typed);
    ui::press(Qt::Key_Return);

    EXPECT_EQ(lines("SELECT idTropa, idPlanilla, secuencia, lado, categoria, kg, fecha, vendedor, Anio, NroRemito "
                    "FROM X_KQ_TROPA_STOCK WHERE id = 4 AND comprador = '             13'"),
              QStringList{"41|7|2|D|VQ|98,5|06/03/2025|V1|2025|NULL"});
    EXPECT_EQ(ui::focused(), "secuencia");

    PrintedReports printed;
    ui::click("REPORTE");
    EXPECT_THAT(printed.last().lines(), testing::IsSupersetOf({"Total: 3 medias 319,50", "NO NOVILLO 2 221,00"}));
}

TEST_F(ManualIntake, OnASmallDesktopTheNamesBesideTheCodesShowWhole) {
    exec("UPDATE X_KS_COMPRADORES SET nombre = 'MATARIFE Y ABASTECEDOR DON JOSE DEL SUR' WHERE nombre = 'DON JOSE'");
    exec("UPDATE MA_CUENTAS SET DESCRIPCION = 'SUCESION DE ELVIRA MORALES Y HERMANOS' WHERE CODIGO = 'V2'");
    // A desktop of 1366 x 768 at 150 %, less the window's frame.
    QWidget& screen = ui::front();
    screen.resize(900, 470);
    ui::enter("41");
    for (int box = 0; box < 3; ++box)
        ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::focused(), "fecha");
    ui::settle();
    for (const char* name : {"lblComprador", "lblVendedor"}) {
        const auto& shown = ui::find<QLabel>(name);
        ASSERT_THAT(shown.text().toStdString(), testing::HasSubstr(" Y ")) << name;
        const bool whole = shown.wordWrap() ? shown.height() >= shown.heightForWidth(shown.width())
                                            : shown.width() >= shown.sizeHint().width();
        EXPECT_TRUE(whole) << name << ": " << shown.text().toStdString();
    }
}

TEST_F(ManualIntake, AHalfIsChangedAndDeletedOnItsOwnSheet) {
    ui::enter("41");
    ui::doubleClickCell("grdMedias", 1, 1);
    ui::fill("kg", "120");
    ui::click("cmdGrabar");
    EXPECT_EQ(lines("SELECT kg, fecha FROM X_KQ_TROPA_STOCK WHERE id = 1"), QStringList{"120|05/03/2025 08:30:00"});

    ui::click("idTropa");
    lookups::pick("A99");
    ui::press(Qt::Key_F5);
    boxes.expect("¿Confirma la baja de la media res 2 D?", Answer::Yes);
    ui::click("cmdBorrar");
    EXPECT_EQ(stock(), (QStringList{"7|1|D|120", "7|1|I|111"}));
}

TEST_F(ManualIntake, ALotWithoutASheetDoesNotInheritLastYearsHalves) {
    exec("INSERT INTO X_KQ_TROPA (IdTropa, Anio, Comprador) VALUES (50, 2024, '12'), (50, 2025, '12')");
    exec(
        "INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, Anio, secuencia, lado, kg) VALUES (50, 0, 2024, 1, 'D', 70)");
    ui::enter("50");
    ui::enter("categoria", "NO");
    for (const char* typed : {"1", "D", "80"})
        ui::enter(typed);
    ui::click("cmdGrabar");
    EXPECT_EQ(ui::text("lblTotales").simplified(), "Medias: 1 Kilos: 80,00");

    PrintedReports printed;
    ui::click("REPORTE");
    EXPECT_THAT(printed.last().lines(), testing::Contains("Total: 1 medias 80,00"));
}

TEST_F(ManualIntake, RefusedBoxesAndRepeatedHalvesWriteNothing) {
    const struct {
        const char *box, *wrong, *message, *right;
    } cases[] = {
        {"idTropa", "42", "No existe la tropa 42", "41"},
        {"idPlanilla", "8", "No existe la tropa 41 en la planilla 8", "7"},
        {"vendedor", "V9", "No existe el vendedor V9", ""},
        {"fecha", "30/02/25", "fecha válida", "5/3/25"},
        {"categoria", "N'O", "No existe la categoría", "NO"},
        {"secuencia", "1,5", "El garrón", "1"},
        {"lado", "X", "El lado", "D"},
        {"kg", "0", "Los kilos", "5"},
        {"kg", "11250", "Los kilos", "112,5"},
    };
    for (const auto& one : cases) {
        boxes.expect(one.message);
        ui::enter(one.box, one.wrong);
        EXPECT_EQ(ui::focused(), one.box);
        ui::enter(one.right);
    }
    boxes.expect("Ya esta registrado este animal");
    ui::click("cmdGrabar");
    ui::doubleClickCell("grdMedias", 1, 1);
    ui::fill("lado", "I");
    boxes.expect("Ya esta registrado este animal");
    ui::click("cmdGrabar");
    EXPECT_EQ(stock(), kUntouched);
}

TEST_F(ManualIntake, AHalfThatAnotherStationIsSavingIsNotDoubled) {
    ui::enter("41");
    ui::enter("categoria", "NO");
    for (const char* typed : {"2", "D", "80"})
        ui::enter(typed);

    Connection other;
    other.Open(login());
    other.BeginTrans();
    other.Execute("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, kg) VALUES (41, 7, 2, 'D', 81)");
    const std::jthread finishing([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.CommitTrans();
    });
    boxes.expect("Ya esta registrado este animal");
    ui::click("cmdGrabar");
    EXPECT_EQ(stock(), kUntouched + QStringList{"7|2|D|81"});
}

TEST_F(ManualIntake, AHalfThatHasLeftIsLeftAloneAlsoWhenItLeftAfterBeingListed) {
    ui::enter("41");
    ui::clickCell("grdMedias", 2, 1);
    for (const char* command : {"cmdModificar", "cmdBorrar"}) {
        boxes.expect("ya salió con el comprobante R1");
        ui::click(command);
    }

    for (const char* command : {"cmdGrabar", "cmdBorrar"}) {
        exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = '' WHERE id = 1");
        ui::enter("idTropa", "41");
        ui::doubleClickCell("grdMedias", 1, 1);
        ui::fill("kg", "120");
        exec("UPDATE X_KQ_TROPA_STOCK SET NroRemito = 'R2' WHERE id = 1");
        if (command == QString("cmdBorrar"))
            boxes.expect("¿Confirma la baja", Answer::Yes);
        boxes.expect("ya no está en stock");
        ui::click(command);
    }
    EXPECT_EQ(stock(), kUntouched);
}

TEST_F(ManualIntake, AHalfThatAnotherStationChangedSinceItWasListedIsNeitherWrittenOverNorDeleted) {
    // The half 7 1 D as listed: 110 kg, category NO, buyer '12' as a sibling program left it unpadded.
    const StationChange cases[] = {
        {"comprador = '13', categoria = 'CR'", "cmdGrabar", "120", "1|D|CR|110|13", true},
        {"kg = 99.9", "cmdBorrar", "", "1|D|NO|99,9|12", true},
        {"lado = 'd'", "cmdGrabar", "120", "1|d|NO|110|12", true},
        {"", "cmdGrabar", "120", "1|D|NO|120|12", false},
        // Their untouched save wrote what this one writes of the half as listed: the buyer, padded.
        {"comprador = '             12'", "cmdGrabar", "120", "1|D|NO|120|12", false},
        {"comprador = '             12'", "cmdBorrar", "", "", false},
    };
    const QString half = "idPlanilla = 7 AND secuencia = 1 AND NroRemito IS NULL";
    for (const auto& each : cases) {
        exec("DELETE FROM X_KQ_TROPA_STOCK WHERE " + half);
        exec("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, categoria, kg, comprador, fecha) "
             "VALUES (41, 7, 1, 'D', 'NO', 110, '12', ?)",
             Value(QDate(2025, 3, 5), QTime(8, 30)));
        exec("DELETE FROM AUX_ERR");
        ui::enter("idTropa", "41");
        ui::clickCell("grdMedias", 1, 1);
        const bool deletes = each.box == QString("cmdBorrar");
        if (!deletes) {
            ui::click("cmdModificar");
            ui::fill("kg", each.typed);
        }
        if (*each.theirs != 0)
            exec("UPDATE X_KQ_TROPA_STOCK SET " + QString(each.theirs) + " WHERE " + half);
        if (deletes)
            boxes.expect("¿Confirma la baja de la media res 1 D?", Answer::Yes);
        if (each.refused)
            boxes.expect("Otra estación modificó o borró la media res 1 D desde que usted la listó: no se grabó "
                         "ningún cambio.");
        ui::click(each.box);

        const QStringList stored =
            lines("SELECT secuencia, lado, categoria, kg, LTRIM(comprador) FROM X_KQ_TROPA_STOCK WHERE " + half);
        EXPECT_EQ(stored.value(0), each.stored) << each.theirs;
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), each.refused ? 1 : 0) << each.theirs;
        // The list shows the half as it is now, and the next Grabar adds one.
        const QString side = QString(each.stored).section('|', 1, 1);
        const ui::Rows listed = ui::rows("grdMedias");
        const auto shown =
            std::ranges::find_if(listed, [&](const auto& row) { return row[0] == "1" && row[1] == side; });
        EXPECT_EQ(shown != listed.end(), !side.isEmpty()) << each.theirs;
        if (shown != listed.end()) {
            EXPECT_EQ((*shown)[2], QString(each.stored).section('|', 2, 2)) << each.theirs;
        }
        EXPECT_EQ(ui::text("lblEstado"), "Grabar agrega una media res.") << each.theirs;
    }
}

TEST_F(ManualIntake, AChangeThatTheDatabaseRefusesShowsItsErrorAndNoOtherStation) {
    ui::enter("41");
    ui::doubleClickCell("grdMedias", 1, 1);
    ui::fill("kg", "120");
    refuseUpdatesOf("X_KQ_TROPA_STOCK");
    boxes.expect("UPDATE rechazado en X_KQ_TROPA_STOCK");
    ui::click("cmdGrabar");
    EXPECT_FALSE(boxes.last().text.contains("Otra estación")) << boxes.last().text.toStdString();
    EXPECT_EQ(stock(), kUntouched);
}

TEST_F(ManualIntake, AHalfThatAnotherStationDeletedIsNotWrittenAgain) {
    ui::enter("41");
    ui::doubleClickCell("grdMedias", 1, 1);
    ui::fill("kg", "120");
    exec("DELETE FROM X_KQ_TROPA_STOCK WHERE id = 1");
    boxes.expect("Otra estación modificó o borró la media res 1 D");
    ui::click("cmdGrabar");
    EXPECT_EQ(stock(), (QStringList{"7|1|I|111", "3|2|D|90"}));
    EXPECT_EQ(ui::text("lblTotales").simplified(), "Medias: 1 Kilos: 111,00");
}

} // namespace
