#include "LotScreen.h"
#include "platform/data/LockWait.h"
#include "support/StationChange.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using testing::IsEmpty;

TEST_F(LotScreen, ALotIsEnteredByKeyboardAloneWithItsHides) {
    exec("INSERT INTO X_KQ_STOCK (TC, IDCOMPROBANTE) VALUES ('IR', '000100000041X'), ('IR', '000200000099X'), "
         "('IR', '000100000077R'), ('ER', '000100000088X')");
    const auto pick = [](const char* cell) {
        lookups::pick(cell);
        ui::press(Qt::Key_F5);
    };
    enterAll({"5/3/25", "0123", "12/3/25"});
    pick("DON JOSE");
    ui::press(Qt::Key_Return);
    pick("ESTANCIA LA PAZ");
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::text("lblProvincia"), "La Pampa");
    ui::press(Qt::Key_Return);
    enterAll({"Toay", "30-33333333-0", "AB123CD"});
    ui::press(Qt::Key_F5);
    enterAll({"Juan D'Elia", "G-9", "41", "C2", "A7", "08:30"});
    ui::type("104");
    ui::press(Qt::Key_Return);
    pick("BOVINO");
    pick("NOVILLO");
    enterAll({"10,5", "9", "B", "VQ", "5"});
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::rows("MSHFlexGrid1"), (ui::Rows{{"2", "BOVINO", "NOVILLO", "10,5", "9", "B", "NO"},
                                                  {"3", "BOVINO", "VAQUILLONA", "5", "5", "B", "VQ"}}));
    save();

    EXPECT_TRUE(isIdle());
    EXPECT_EQ(lines("SELECT Dte, IdTropa, Anio, FechaDte, FechaVto, CuitComprador, Vendedor, CuitVendedor, Partido, "
                    "transportista, patente, chofer, nroguia, corral, Autorizacion, horaIngreso, Observaciones, "
                    "CodigoDestino, kgVivos, valorTropa, idPlanillaDelRemanente, FechaHoraModificacion FROM X_KQ_TROPA "
                    "WHERE Comprador = '              7' AND idProvinciaOrigen = '  10' AND FechaHoraAlta IS NOT NULL"),
              QStringList{"0123|41|2025|05/03/2025|12/03/2025|30-11111111-8|21010001|30222222229|Toay|21010002|AB123CD|"
                          "Juan DElia|G-9|C2|A7|08:30||104|0|0|0|NULL"});
    EXPECT_EQ(scalar("SELECT DetalleIngreso FROM X_KQ_TROPA"), Value("B,NO,10,9\r\nB,VQ,5,5\r\n"));
    EXPECT_EQ(
        lines("SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDADUD, "
              "CANTIDAD FROM X_KQ_STOCK WHERE CONTROLADOPOR = '41' AND IDDEPOSITO = '   1' AND "
              "IDMOTIVOSTOCK = '   1' AND FECHA = ?",
              QDate::currentDate()),
        QStringList{"IR|000100000042X|0|1|CUEROB|CUERO BOVINO|UD|14|14"});
    EXPECT_EQ(rows("X_KS_PARTIDOSPCIAS WHERE IDPARTIDO = '   1' AND NOMBRE = 'Toay' AND IDPROVINCIA = '  10'"), 1);
}

TEST_F(LotScreen, ALotIsFoundAgainByWhatWasTypedForIt) {
    // Without a usable date the year is the server's; an apostrophe is never stored.
    for (const auto& [date, dte] : {std::pair{"", "A"}, {"", "B' OR 1=1--"}, {"5/3/2052", "C"}}) {
        open(dte, date);
        ui::enter("idTropa", "41");
        save();
        open(dte, date);
        EXPECT_EQ(ui::text("idTropa"), "41") << dte;
        save();
    }
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(lines("SELECT Anio, FechaDte, Vendedor, CodigoDestino FROM X_KQ_TROPA ORDER BY ID"),
              (QStringList{year + "|NULL||106", year + "|NULL||106", "2052|05/03/2052||106"}));
    open("C", "5/3/25");
    EXPECT_EQ(ui::text("idTropa"), "");
}

TEST_F(LotScreen, ACorrectionBooksOnlyTheDifferenceInHides) {
    addLot("0123", "B,NO,10,9\r\n", "kgVivos = 4100.5");
    const auto replaceHeads = [&](const char* species, const char* category, const char* heads) {
        open("0123");
        ui::clickCell("MSHFlexGrid1", 1, 1);
        boxes.expect("Elimina ", Answer::Yes);
        ui::click("CmdMenos");
        addHeads(species, category, heads, heads);
        save();
    };
    open("0123");
    ui::fill("patente", "ZZ999ZZ");
    save();
    EXPECT_THAT(hides(), IsEmpty());
    EXPECT_EQ(lines("SELECT patente, kgVivos FROM X_KQ_TROPA WHERE FechaHoraModificacion IS NOT NULL"),
              QStringList{"ZZ999ZZ|4100,5"});

    replaceHeads("B", "NO", "7");
    replaceHeads("O", "CO", "30");
    EXPECT_EQ(hides(), (QStringList{"CUEROB|-2", "CUEROB|-7", "CUEROO|30"}));

    // Another station made the same correction and booked its hides: this one's would be booked twice.
    exec("DELETE FROM X_KQ_STOCK");
    open("0123");
    exec("UPDATE X_KQ_TROPA SET DetalleIngreso = 'B,NO,5,5\r\n'");
    ui::clickCell("MSHFlexGrid1", 1, 1);
    boxes.expect("Elimina ", Answer::Yes);
    ui::click("CmdMenos");
    addHeads("B", "NO", "5", "5");
    boxes.expect("Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.");
    save();
    EXPECT_THAT(hides(), IsEmpty());
}

TEST_F(LotScreen, AFailedSaveKeepsWhatWasTypedAndStoresNeitherTheLotNorItsHides) {
    open("0123");
    ui::enter("idTropa", "41");
    ui::enter("ESP_ESPECIE", "B");
    enterAll({"NO", "10"});
    ui::type("9");
    for (const char* table : {"X_KQ_TROPA", "X_KQ_STOCK"}) {
        refuseInsertsInto(table);
        boxes.expect("Aviso al Operador!");
        save();
        EXPECT_EQ(ui::text("Dte"), "0123") << table;
        EXPECT_FALSE(ui::isEnabled("Dte")) << table;
        EXPECT_EQ(rows("X_KQ_TROPA"), 0) << table;
        EXPECT_THAT(hides(), IsEmpty()) << table;
        allowWritesTo(table);
    }
    EXPECT_EQ(rows("AUX_ERR"), 2);
    save();
    EXPECT_EQ(lines("SELECT DetalleIngreso FROM X_KQ_TROPA"), QStringList{"B,NO,10,9"});
    EXPECT_EQ(hides(), QStringList{"CUEROB|9"});
    EXPECT_TRUE(isIdle());
}

TEST_F(LotScreen, ASaveHeldOffByAnotherStationShowsThatItWaitsAndThenStoresTheLotWithItsHides) {
    Connection otherStation;
    otherStation.Open(login());
    otherStation.BeginTrans();
    otherStation.Execute("INSERT INTO X_KQ_STOCK (TC, IDCOMPROBANTE, CANTIDAD) VALUES ('IR', '000100000007X', 1)");
    struct Seen {
        bool busyPointer;
        QString banner;
    };
    std::optional<Seen> whileWaiting;
    const auto showsTheWait = data::lockWaitObserver();
    ASSERT_TRUE(showsTheWait);
    data::setLockWaitObserver([&](bool waiting) {
        showsTheWait(waiting);
        if (!waiting)
            return;
        const QCursor* pointer = QApplication::overrideCursor();
        whileWaiting = Seen{pointer && pointer->shape() == Qt::WaitCursor, {}};
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "Lbf_CtrlDisplay" && window->isVisible())
                whileWaiting->banner = window->findChild<QLabel*>("LblCtrol(2)")->text();
        }
        otherStation.CommitTrans();
    });
    const auto restore = qScopeGuard([&] { data::setLockWaitObserver(showsTheWait); });

    open("0123");
    ui::enter("idTropa", "41");
    addHeads("B", "NO", "10", "9");
    save();

    ASSERT_TRUE(whileWaiting);
    EXPECT_TRUE(whileWaiting->busyPointer);
    EXPECT_EQ(whileWaiting->banner, "Espere por favor");
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(lines("SELECT IDCOMPROBANTE, CANTIDAD FROM X_KQ_STOCK ORDER BY IDCOMPROBANTE"),
              (QStringList{"000100000007X|1", "000100000008X|9"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LotScreen, ALotThatAnotherStationDeletedIsNotReportedAsSaved) {
    addLot("0123", "B,NO,10,9\r\n");
    open("0123");
    exec("DELETE FROM X_KQ_TROPA");
    boxes.expect("No existe la tropa 41 con el dte 0123");
    save();
    EXPECT_EQ(ui::text("idTropa"), "41");
}

TEST_F(LotScreen, ASaveStoresEveryBoxAsTheScreenWritesIt) {
    const auto exact = [&] {
        return scalar("SELECT CONCAT('[', Comprador, '|', chofer, '|', CodigoDestino, '|', DetalleIngreso, '|', "
                      "patente, ']') FROM X_KQ_TROPA")
            .toText();
    };
    const QString written = "[              7|OBRIEN|106|B,NO,10,9\r\nB,VQ,5,5\r\n|";
    const struct {
        const char* destination;
        const char* typed;
        QString stored;
    } cases[] = {{"NULL", "", written + "]"}, {"'105'", "AB123CD", written + "AB123CD]"}};
    for (const auto& each : cases) {
        exec("DELETE FROM X_KQ_TROPA");
        // As other programs leave it: a buyer unpadded, an apostrophe, no destination or an unknown one, empty
        // head-count lines, an expiry with a clock time to the millisecond.
        addLot("0123", "B,NO,10,9\r\n\r\nB,VQ,5,5\r\n",
               QString("Comprador = '7', chofer = 'O''BRIEN', FechaVto = '2025-04-01T10:30:15.123', Dte = '0123 ', "
                       "CodigoDestino = ") +
                   each.destination);
        open("0123");
        ui::fill("patente", each.typed);
        save();
        EXPECT_EQ(exact(), each.stored) << each.destination;
        // The DT-e is the key: its own save does not rewrite it.
        EXPECT_EQ(scalar("SELECT CONCAT(Dte, '|') FROM X_KQ_TROPA").toText(), "0123 |");
        // The box shows the day alone, and the day was not changed.
        EXPECT_EQ(scalar("SELECT FechaVto FROM X_KQ_TROPA").toDateTime(),
                  QDateTime(QDate(2025, 4, 1), QTime(10, 30, 15, 123)));
        EXPECT_TRUE(isIdle());
    }
}

TEST_F(LotScreen, AfterARefusalAnotherDteBeginsABlankLot) {
    addLot("0123", "B,NO,10,9\r\n", "chofer = 'PEREZ', Comprador = '              7'");
    open("0123");
    ASSERT_EQ(ui::text("lblComprador"), "DON JOSE");
    exec("UPDATE X_KQ_TROPA SET patente = 'AB123CD'");
    ui::fill("chofer", "GOMEZ");
    boxes.expect("Otra estación modificó esta tropa");
    save();
    ASSERT_EQ(ui::text("chofer"), "GOMEZ");
    ui::press(Qt::Key_Return);
    ui::fill("Dte", "0999");
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::text("Dte"), "0999");
    EXPECT_EQ(ui::text("chofer"), "");
    EXPECT_EQ(ui::text("patente"), "");
    EXPECT_TRUE(ui::rows("MSHFlexGrid1").empty());
    EXPECT_TRUE(ui::isEnabled("GRABAR"));
    for (const char* name : {"lblComprador", "lblVendedor", "lblTransportista", "lblProvincia"})
        EXPECT_EQ(ui::text(name), "...") << name;
}

TEST_F(LotScreen, AChangeThatAnotherStationSavedIsNeverWrittenOver) {
    const StationChange cases[] = {
        {"patente = 'AB123CD'", "patente", "ZZ999ZZ", "AB123CD|PEREZ|B,NO,10,9|4100,5", true},
        {"patente = 'AB123CD'", "chofer", "GOMEZ", "AB123CD|PEREZ|B,NO,10,9|4100,5", true},
        {"chofer = 'Perez'", "patente", "ZZ999ZZ", "NULL|Perez|B,NO,10,9|4100,5", true},
        // Their untouched save dropped the trailing blank, as this one does: no change of the box that this one
        // changes.
        {"chofer = 'PEREZ'", "chofer", "GOMEZ", "NULL|GOMEZ|B,NO,10,9|4100,5", false},
        {"chofer = 'PERES'", "chofer", "GOMEZ", "NULL|PERES|B,NO,10,9|4100,5", true},
        // Nor are the head counts written over, from which this station books its hides.
        {"DetalleIngreso = 'B,NO,12,12\r\n'", "patente", "ZZ999ZZ", "NULL|PEREZ|B,NO,12,12|4100,5", true},
        {"FechaHoraModificacion = GETDATE()", "patente", "ZZ999ZZ", "ZZ999ZZ|PEREZ|B,NO,10,9|4100,5", false},
        // Not written by the screen, but what decided that the lot could be changed at all.
        {"IdPlanillaMatanza = 12, OrdenPlanilla = 1", "patente", "ZZ999ZZ", "NULL|PEREZ|B,NO,10,9|4100,5", true},
        // What this station stored by the live weight's own button is no other station's change.
        {"", "txtKgVivos", "4300", "NULL|PEREZ|B,NO,10,9|4300", false},
    };
    for (const auto& each : cases) {
        exec("DELETE FROM X_KQ_TROPA");
        // With a trailing blank, as a sibling program may leave it.
        addLot("0123", "B,NO,10,9\r\n", "kgVivos = 4100.5, chofer = 'PEREZ '");
        open("0123");
        if (*each.theirs != 0)
            exec("UPDATE X_KQ_TROPA SET " + QString(each.theirs));
        ui::fill(each.box, each.typed);
        if (*each.theirs == 0) {
            boxes.expect("Actualizado!");
            ui::click("cmdActKgVivos");
        }
        if (each.refused)
            boxes.expect("Otra estación modificó esta tropa desde que usted la cargó. Vuelva a cargarla.");
        save();
        EXPECT_EQ(lines("SELECT patente, chofer, DetalleIngreso, kgVivos FROM X_KQ_TROPA"), QStringList{each.stored})
            << each.theirs << " " << each.box;
        EXPECT_EQ(ui::text(each.box), each.refused ? QString(each.typed) : QString()) << each.box;
        if (each.refused) {
            // What was typed stays in sight, and Enter in the DT-e's boxes loads the lot again at once.
            EXPECT_EQ(ui::focused(), "FechaDte");
            EXPECT_FALSE(ui::isEnabled("GRABAR"));
            ui::press(Qt::Key_Return);
            ui::press(Qt::Key_Return);
            const QString patente = QString(each.stored).section('|', 0, 0);
            EXPECT_EQ(ui::text("patente"), patente == "NULL" ? QString() : patente) << each.theirs;
            // And shows it as it now is: on a slaughter sheet, locked.
            EXPECT_EQ(ui::isVisible("picAviso"), QString(each.theirs).contains("IdPlanillaMatanza")) << each.theirs;
            cancel();
        }
    }
    EXPECT_THAT(hides(), IsEmpty());
}

TEST_F(LotScreen, AnotherStationsSaveThatOnlyRewroteTheHeadCountsInItsFormIsNoChange) {
    // As a sibling program left them, without the line's end that a save writes.
    addLot("0123", "B,NO,10,9");
    open("0123");
    exec("UPDATE X_KQ_TROPA SET DetalleIngreso = 'B,NO,10,9\r\n'");
    ui::fill("patente", "ZZ999ZZ");
    save();
    EXPECT_EQ(lines("SELECT patente FROM X_KQ_TROPA"), QStringList{"ZZ999ZZ"});
    EXPECT_THAT(hides(), IsEmpty());
    EXPECT_TRUE(isIdle());
}

TEST_F(LotScreen, BadValuesAreRefusedAndKeepTheFocus) {
    ui::enter("5/3/25");
    boxes.expect(" Debe informar el DT-e !");
    ui::press(Qt::Key_Return);
    ui::enter("0123");
    addHeads("B", "NO", "10", "10");
    ui::enter("ESP_CANTIDAD", "4");

    const struct {
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"ESP_CANTIDADFAENA", "5", "no puede ser mayo a la cantidad"},
        {"Comprador", "x' OR 1=1--", " El comprador indicado no existe!!"},
        {"Vendedor", "21-01", "para que la cuenta sea valida"},
        {"idProvinciaOrigen", "77", "La provincia informada no existe"},
        {"PartidoDesc", "Toay", " Debe informar la provincia! "},
        {"ESP_CATEGORIA", "ZZ", "el Tipo de Articulo 2 o 1 o 3"},
        {"ESP_CATEGORIA", "CO", " Especie mal asignada"},
        {"ESP_ESPECIE", "Z", "Especie indicado no existe"},
        {"ESP_ESPECIE", "O", "No puede ingresar 2 especies"},
    };
    for (const auto& bad : cases) {
        boxes.expect(bad.message);
        ui::enter(bad.box, bad.typed);
        EXPECT_EQ(ui::focused(), bad.box);
        ui::press(Qt::Key_A, Qt::ControlModifier);
        ui::press(Qt::Key_Backspace);
    }
    boxes.expect(" Debe informar el Nro de Tropa!");
    save();
    ui::fill("transportista", "555");
    boxes.expect(" El TRANSPORTISTA indicado no existe!!");
    save();
    EXPECT_EQ(rows("X_KQ_TROPA"), 0);
}

TEST_F(LotScreen, ADateThatIsNoDateIsRefusedAndAnEmptyOneStaysEmpty) {
    constexpr auto kNoDate = "no es una fecha";
    boxes.expect(kNoDate);
    ui::enter("291226");
    EXPECT_EQ(ui::focused(), "FechaDte");
    EXPECT_FALSE(ui::isEnabled("Dte"));
    open("0123");
    ui::enter("idTropa", "41");
    boxes.expect(kNoDate);
    ui::enter("FechaVto", "31/2/25");
    EXPECT_EQ(ui::focused(), "FechaVto");
    EXPECT_EQ(ui::text("FechaVto"), "31/2/25");
    boxes.expect(kNoDate);
    save();
    EXPECT_EQ(rows("X_KQ_TROPA"), 0);

    ui::enter("FechaVto", "");
    save();
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(lines("SELECT Dte, FechaDte, FechaVto FROM X_KQ_TROPA"), QStringList{"0123|05/03/2025|NULL"});
}

TEST_F(LotScreen, TheCommandKeysWorkFromTheListTab) {
    addLot("0123", "");
    ui::choose("SSTab1", "Consulta");
    ui::click("cmdCargarPLanilla");
    ui::clickCell("MSFlexGrid1", 1, 1);
    ASSERT_EQ(ui::focused(), "MSFlexGrid1");
    ui::press(Qt::Key_F6);
    EXPECT_TRUE(ui::isOpen("frmPlanillaDatos"));
}

TEST_F(LotScreen, OnASmallDesktopTheBoxesScrollUnderTheToolbarMenuAndStatusBar) {
    // A desktop of 1366 x 768 at 150 %, less the window's frame.
    constexpr QSize kRoom(900, 470);
    QWidget& screen = ui::front();
    screen.resize(kRoom);
    ui::settle();
    ASSERT_EQ(screen.size(), kRoom);
    exec("UPDATE X_KS_COMPRADORES SET nombre = 'MATARIFE Y ABASTECEDOR DON JOSE DEL SUR' WHERE nombre = 'DON JOSE'");
    open("0123");
    ui::enter("Comprador", "7");
    ui::settle();
    const auto& name = ui::find<QLabel>("lblComprador");
    ASSERT_EQ(name.text(), "MATARIFE Y ABASTECEDOR DON JOSE DEL SUR");
    EXPECT_TRUE(name.wordWrap() ? name.height() >= name.heightForWidth(name.width())
                                : name.width() >= name.sizeHint().width());
    const auto inSight = [](const QWidget& control) {
        return control.visibleRegion().boundingRect() == control.rect();
    };
    for (const char* focused : {"cmbDestino", "ESP_ESPECIE", "FechaVto", "Observaciones"}) {
        ui::control(focused).setFocus();
        ui::settle();
        EXPECT_TRUE(inSight(ui::control(focused))) << focused;
        for (const char* kept : {"NUEVO", "CERRAR", "sbStatusBar"})
            EXPECT_TRUE(inSight(ui::control(kept))) << kept << " with the focus in " << focused;
        EXPECT_TRUE(inSight(*screen.findChild<QMenuBar*>()));
    }
    EXPECT_FALSE(ui::find<QScrollArea>("scrIngreso").horizontalScrollBar()->isVisible());
}

TEST_F(LotScreen, ALotNumberThatWouldBeStoredAsAnotherStopsTheSave) {
    open("0123");
    for (const char* typed : {"A7", "4l", "41,5", "1.041", "99999999999999999999999"}) {
        ui::enter("idTropa", typed);
        boxes.expect("El Nro de Tropa debe ser un número");
        save();
        EXPECT_EQ(ui::focused(), "idTropa") << typed;
    }
    ui::enter("041");
    save();
    EXPECT_EQ(lines("SELECT IdTropa FROM X_KQ_TROPA"), QStringList{"41"});
}

TEST_F(LotScreen, ARefusedCountStopsTheClickOnPlus) {
    open("0123");
    ui::enter("ESP_ESPECIE", "B");
    enterAll({"NO", "10"});
    ui::type("12");
    boxes.expect("no puede ser mayo");
    ui::click("CmdMas");
    EXPECT_THAT(ui::rows("MSHFlexGrid1"), IsEmpty());
    ui::type("8");
    ui::click("CmdMas");
    EXPECT_EQ(ui::rows("MSHFlexGrid1").size(), 1U);
}

TEST_F(LotScreen, PartiesAreFoundByCuitOrOptionalCodeAndACorrectedProvinceSurvivesTheSave) {
    open("0123");
    ui::enter("Comprador", "30111111118");
    EXPECT_EQ(ui::text("Comprador"), "7");
    ui::enter("Vendedor", "PAZ");
    ui::enter("idProvinciaOrigen", "4");
    ui::enter("idTropa", "41");
    save();
    open("0123");
    EXPECT_EQ(ui::text("lblComprador"), "DON JOSE");
    EXPECT_EQ(ui::text("lblVendedor"), "ESTANCIA LA PAZ");
    EXPECT_EQ(ui::text("lblProvincia"), "Córdoba");
    save();
    EXPECT_EQ(lines("SELECT Vendedor, idProvinciaOrigen FROM X_KQ_TROPA"), QStringList{"21010001|4"});
    EXPECT_EQ(ui::text("lblProvincia"), "...");

    exec("UPDATE X_KQ_TROPA SET Vendedor = 'PAZ'");
    open("0123");
    save();
    EXPECT_EQ(lines("SELECT Vendedor, idProvinciaOrigen FROM X_KQ_TROPA"), QStringList{"21010001|4"});
}

TEST_F(LotScreen, ASellerKnownOnlyByCuitKeepsItOnTheGenericAccount) {
    setSetting("CUENTAPROVEEDORESVARIOS", kCarrier);
    open("0123");
    ui::enter("Vendedor", "PAZ");
    EXPECT_EQ(ui::text("lblVendedor"), "ESTANCIA LA PAZ");
    ui::whenShown("FrmCliEventual", [] { ui::press(Qt::Key_Escape); });
    ui::enter("Vendedor", "20-12345678-6");
    EXPECT_EQ(ui::text("Vendedor"), "");
    EXPECT_EQ(ui::text("lblVendedor"), "...");
    EXPECT_EQ(ui::text("CuitVendedor"), "");
    EXPECT_EQ(ui::focused(), "Vendedor");

    ui::whenShown("FrmCliEventual", [] {
        ui::fill("CONTACTO", "PEDRO GOMEZ");
        ui::press(Qt::Key_F3);
    });
    ui::enter("20-12345678-6");
    EXPECT_EQ(ui::text("lblVendedor"), "PEDRO GOMEZ");
    EXPECT_EQ(ui::focused(), "PartidoDesc");
    ui::enter("idTropa", "41");
    save();
    EXPECT_EQ(lines("SELECT Vendedor, CuitVendedor FROM X_KQ_TROPA"), QStringList{"21010002|20123456786"});
}

TEST_F(LotScreen, ADistrictIsCreatedOnceAndItsNameIsNeverLost) {
    open("0123");
    ui::enter("idProvinciaOrigen", "1");
    ui::enter("O'Higgins");
    ui::enter("idTropa", "41");
    save();
    open("0123");
    EXPECT_EQ(ui::text("PartidoDesc"), "O'Higgins");
    ui::fill("PartidoDesc", "x");
    lookups::pick("O'Higgins");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::focused(), "transportista");
    save();
    EXPECT_EQ(lines("SELECT NOMBRE FROM X_KS_PARTIDOSPCIAS"), QStringList{"O'Higgins"});

    const qint64 id = addLot("0456", "", "Partido = 'Azul', idProvinciaOrigen = '   1'");
    refuseInsertsInto("X_KS_PARTIDOSPCIAS");
    open("0456");
    boxes.expect("Aviso al operador...");
    save();
    EXPECT_EQ(rows("X_KQ_TROPA WHERE ID = ? AND Partido = 'Azul' AND FechaHoraModificacion IS NOT NULL", id), 1);
    allowWritesTo("X_KS_PARTIDOSPCIAS");
    open("0456");
    EXPECT_EQ(rows("X_KS_PARTIDOSPCIAS WHERE IDPARTIDO = '   2' AND NOMBRE = 'Azul'"), 1);
}

TEST_F(LotScreen, ALotThatAnotherStationChangedWhileTheDeletionWaitedIsKept) {
    for (const char* theirs : {"IdPlanillaMatanza = 12", "chofer = 'GOMEZ'"}) {
        exec("DELETE FROM X_KQ_TROPA");
        addLot("0123", "B,NO,10,9\r\n");
        open("0123");
        boxes.expect("Confirma la baja", Answer::Yes, [&] { exec("UPDATE X_KQ_TROPA SET " + QString(theirs)); });
        boxes.expect("fue asignada a una planilla de matanza o la modificó otra estación");
        ui::press(Qt::Key_F8);
        EXPECT_EQ(lines("SELECT DetalleIngreso FROM X_KQ_TROPA"), QStringList{"B,NO,10,9"}) << theirs;
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 1) << theirs;
        EXPECT_TRUE(isIdle());
        exec("DELETE FROM AUX_ERR");
    }
}

TEST_F(LotScreen, ALotIsStoredWithItsBuyersCodeAsTheBuyerHoldsIt) {
    exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES ('D''E', 'DE LA COSTA')");
    addLot("0123", "B,NO,10,9\r\n", "Comprador = 'D''E'");
    open("0123");
    EXPECT_EQ(ui::text("lblComprador"), "DE LA COSTA");
    ui::fill("patente", "AB123CD");
    save();
    EXPECT_EQ(lines("SELECT Comprador, patente FROM X_KQ_TROPA"), QStringList{"D'E|AB123CD"});
}

TEST_F(LotScreen, DeletingTakesOnlyTheShownLotAndNoneThatIsOnASheet) {
    addLot("0123", "", "Anio = 2024");
    addLot("0123", "", "IdPlanillaMatanza = 0");
    open("0123");
    confirmDeletion();
    EXPECT_EQ(lines("SELECT Anio FROM X_KQ_TROPA"), QStringList{"2024"});

    open("0123");
    ui::enter("idTropa", "41");
    boxes.expect("No existe la tropa 41 con el dte 0123");
    ui::press(Qt::Key_F8);
    cancel();

    open("0123", "5/3/24");
    exec("UPDATE X_KQ_TROPA SET IdPlanillaMatanza = 3");
    boxes.expect("YA TIENE ASIGNADA UNA PLANILLA");
    ui::press(Qt::Key_F8);
    EXPECT_EQ(rows("X_KQ_TROPA"), 1);
}

} // namespace
