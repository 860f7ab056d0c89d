#include "lookup/ArticleCodes.h"
#include "lookup/ColumnWidths.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/QueryMasks.h"
#include "lookup/SubConsultaLike.h"
#include "platform/forms/Units.h"
#include "platform/os/Files.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"

#include <QImage>

namespace {

constexpr auto kHerds = "SELECT nombre, cabezas, FechaDte FROM RODEOS";

LookupList& list() {
    return ui::find<LookupList>("ListView1");
}

/// The cells of one column, from top to bottom.
QString listed(size_t column = 0) {
    QStringList cells;
    for (const auto& row : lookups::rows())
        cells << row.at(column);
    return cells.join(u'|');
}

QString selected() {
    return list().TextMatrix(list().selectedRow(), 1).trimmed();
}

LookupResult operate(const LookupRequest& request, const std::function<void()>& script) {
    ui::whenShown(lookups::kWindow, script);
    return gConsulta().ConsultaSearch(request);
}

/// Runs `script` and cancels.
void inspect(const LookupRequest& request, const std::function<void()>& script) {
    operate(request, [&] {
        script();
        ui::press(Qt::Key_Escape);
    });
}

void searchDatabase(const QString& text) {
    ui::type(text);
    ui::press(Qt::Key_F5);
}

class LookupLists : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("CREATE TABLE RODEOS (nombre nvarchar(200), cabezas int, FechaDte datetime);"
             "INSERT INTO RODEOS VALUES ('La Paz', 10, '20250131'), ('el Ombú', 2, '20250301'),"
             "('O''Higgins', 25, '20241215'), ('La Loma Alta', 1, '20250202')");
    }
};

TEST_F(LookupLists, AreSearchedSortedAndAcceptedByKeyboard) {
    const LookupResult result = operate({kHerds, "NOMBRE", {"cabezas", "ninguna", "fechadte"}}, [] {
        EXPECT_EQ(listed(), "el Ombú|La Loma Alta|La Paz|O'Higgins");
        ui::type(" la px");
        EXPECT_EQ(selected(), "La Paz");

        ui::press(Qt::Key_Tab);
        ui::press(Qt::Key_F6);
        EXPECT_EQ(listed(1), "25|10|2|1");
        ui::press(Qt::Key_F6);
        EXPECT_EQ(listed(1), "1|2|10|25");

        ui::press(Qt::Key_Down);
        EXPECT_EQ(ui::focused(), "ListView1");
        EXPECT_EQ(selected(), "el Ombú");
        ui::type("25");
        EXPECT_EQ(ui::focused(), "CmbSearch(1)");
        ui::press(Qt::Key_Return);
    });
    EXPECT_EQ(result.ValorDevuelto, "O'Higgins");
    EXPECT_EQ(result.Valores, (QStringList{"          25", "", "15/12/2024"}));
}

TEST_F(LookupLists, GiveNothingUnlessARowIsAccepted) {
    const LookupRequest request{.Sql = kHerds, .CmpsDevueltos = {"nombre", "cabezas"}, .Clave = "o"};
    EXPECT_EQ(operate(request, [] { ui::click("CmdAceptar"); }).key(), "25");

    const std::function<void()> endings[] = {[] { ui::press(Qt::Key_Escape); }, [] { ui::front().close(); },
                                             [] {
                                                 searchDatabase("nadie");
                                                 ui::press(Qt::Key_Return);
                                             }};
    for (const auto& ending : endings) {
        const LookupResult result = operate(request, ending);
        EXPECT_EQ(result.ValorDevuelto, "");
        EXPECT_TRUE(result.Valores.isEmpty());
    }

    appendMasks(maskFilePath(), {{"", "RODEOS", "|nombre|"}});
    boxes.expect("Debe configurar la consulta para esta tabla");
    EXPECT_EQ(gConsulta().ConsultaSearch({"RODEOS", "nombre"}).key(), "");
}

TEST_F(LookupLists, ARefusedStatementIsReportedAndListsNothing) {
    boxes.expect("NO_EXISTE");
    boxes.expect("Ha ocurrido el Siguiente Error");
    const LookupResult result = operate({"SELECT a FROM NO_EXISTE", "a"}, [] {
        searchDatabase("x");
        ui::press(Qt::Key_Return);
    });
    EXPECT_EQ(result.key(), "");
}

TEST_F(LookupLists, F5NarrowsInTheDatabaseUntilANewSearch) {
    inspect({.Sql = kHerds, .Where = "cabezas < 20 OR cabezas = 25"}, [] {
        searchDatabase("la");
        EXPECT_EQ(listed(), "La Loma Alta|La Paz");
        searchDatabase("*z");
        EXPECT_EQ(listed(), "La Paz");
        ui::click("CmdNueva");
        searchDatabase("o'");
        EXPECT_EQ(listed(), "O'Higgins");
        searchDatabase("[a-z]");
        EXPECT_EQ(listed(), "");
    });

    setSetting("UsaConsultaLike", "si");
    setUpLookups();
    inspect({kHerds}, [] {
        searchDatabase("oma ta");
        EXPECT_EQ(listed(), "La Loma Alta");
    });
}

TEST_F(LookupLists, ADateColumnIsOrderedAndSearchedByTheDatabase) {
    inspect({kHerds}, [] {
        ui::clickCell("ListView1", 0, 3);
        EXPECT_EQ(listed(2), "01/03/2025|02/02/2025|31/01/2025|15/12/2024");
        ui::click("CmbSearch(0)");
        searchDatabase("La");
        EXPECT_EQ(lookups::rows().size(), 2U);
        ui::click("CmbSearch(2)");
        searchDatabase("31/01/2025");
        EXPECT_EQ(listed(), "La Paz");
    });
}

TEST_F(LookupLists, ADateColumnWidensToShowItsHours) {
    const auto widest = [] {
        int pixels = 0;
        for (int row = 1; row < list().Rows(); ++row)
            pixels = std::max(pixels, list().fontMetrics().horizontalAdvance(list().TextMatrix(row, 3)));
        return pixels;
    };
    int days = 0;
    inspect({kHerds}, [&] {
        days = list().ColWidth(3);
        EXPECT_GE(forms::scaled(days), widest());
    });
    exec("UPDATE RODEOS SET FechaDte = '2025-01-31T06:30:00' WHERE cabezas = 10");
    inspect({kHerds}, [&] {
        EXPECT_GT(list().ColWidth(3), days);
        EXPECT_GE(forms::scaled(list().ColWidth(3)), widest());
    });
}

TEST_F(LookupLists, ALongNumberComesBackWhole) {
    lookups::pick("123456789012,25");
    EXPECT_EQ(gConsulta().ConsultaSearch({"SELECT CAST(123456789012.25 AS money) AS n", "n"}).key(), "123456789012,25");
}

TEST_F(LookupLists, TicksFollowTheirRows) {
    const LookupRequest request{.Sql = kHerds, .CampoDevuelto = "cabezas", .ValoresDefault = "|10|25|", .Checks = true};
    const LookupResult result = operate(request, [] {
        ui::press(Qt::Key_Up);
        ui::press(Qt::Key_Space);
        ui::clickCell("ListView1", 3, 0);
        ui::clickCell("ListView1", 0, 2);
        ui::click("CmdTodos");
        ui::click("CmdAceptar");
    });
    EXPECT_EQ(result.Valores, (QStringList{"          25", "           1"}));

    Lib_FrmCons3 form(request, {});
    ui::whenShown(lookups::kWindow, [] { ui::press(Qt::Key_Return); });
    form.showModal();
    EXPECT_EQ(form.result().Valores, (QStringList{"          10", "          25"}));
}

TEST_F(LookupLists, QuantitiesAreCountedWithInsertAndDelete) {
    boxes.expectPrompt("Ingrese la Cantidad del Articulo...", "2.5");
    const LookupRequest request{.Sql = "SELECT nombre, '0' AS [**Cantidad**] FROM RODEOS",
                                .CampoDevuelto = "**Cantidad**",
                                .Checks = true,
                                .UsaCantidades = true};
    const LookupResult result = operate(request, [] {
        ui::press(Qt::Key_Up);
        ui::press(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(listed(1), "2,50|0|0|0");
        for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete})
            ui::press(key);
        EXPECT_EQ(listed(1), "3,5|0.00|0|0");
        ui::press(Qt::Key_Return);
    });
    EXPECT_EQ(result.Valores, QStringList{"3,5"});
}

TEST_F(LookupLists, ColumnsTakeTheirStoredWidthsAndCanStoreThem) {
    GrabarAnchosTabla("rodeos", "3000|1500.4|");
    Lib_FrmCons3 form({kHerds}, {});
    form.GrabarCfg = true;
    ui::whenShown(lookups::kWindow, [] {
        EXPECT_EQ(list().ColWidth(2), 1500);
        list().setColWidth(1, 2100);
        ui::settle();
        EXPECT_EQ(ui::control("CmbSearch(1)").x(), list().viewport()->x() + list().cellRect(0, 2).x());
        ui::press(Qt::Key_Escape);
    });
    form.showModal();
    EXPECT_EQ(LeerAnchosColumnas("RODEOS", {0, 0}), (std::vector<double>{2100, 1500}));
}

TEST_F(LookupLists, NuevoAndConfigurarStartTheirPrograms) {
    for (const char* program : {"XR_CLIPRO", "XR_CONSULTAS"}) {
        const QString path = home() + u'/' + program;
        os::replaceFile(path, "#!/bin/sh\necho \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    inspect({"vt_clientes"}, [] {
        ui::click("CmdNuevo");
        ui::click("CmdConfigurar");
    });
    for (const auto& [program, argument] : {std::pair{"XR_CLIPRO", "=1;"}, {"XR_CONSULTAS", "=*VT_CLIENTES;"}}) {
        const QString arguments = home() + u'/' + program + ".args";
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(arguments); }, 30'000));
        EXPECT_TRUE(os::readTextFile(arguments).contains(QString("@ParametroAdicional") + argument));
    }
}

TEST_F(LookupLists, OptionsKeepTheirOrder) {
    ui::whenShown(lookups::kWindow, [] { ui::press(Qt::Key_Return); });
    EXPECT_EQ(gConsulta().MenuOpciones("SELECCIONE LA ESPECIE ", {"OVINO   OV", "BOVINO  BO"}), "OVINO   OV");
    lookups::pick("UNICA");
    EXPECT_EQ(gConsulta().MenuOpciones("", {"UNICA"}), "UNICA");
    ui::whenShown(lookups::kWindow, [] { ui::press(Qt::Key_Return); });
    EXPECT_EQ(gConsulta().CheckOpciones("Días", {"1Lunes", "0Martes", "1Jueves"}), (QStringList{"Lunes", "Jueves"}));

    const QString file = home() + "/lineas.txt";
    boxes.expect("No existe el archivo " + file);
    EXPECT_EQ(gConsulta().ConsultaDesdeArchivo("Líneas", file), "");
    os::replaceLines(file, {"uno", "", "año"});
    ui::Rows lines;
    lookups::pick("año", &lines);
    EXPECT_EQ(gConsulta().ConsultaDesdeArchivo("Líneas", u'"' + file + u'"'), "año");
    EXPECT_EQ(lines, (ui::Rows{{"uno"}, {""}, {"año"}}));
}

TEST_F(LookupLists, ATablesDefaultLookupWorksWithAndWithoutMasks) {
    exec("INSERT INTO TA_CODIGOSPOSTALES (cp, Localidad) VALUES ('7300', 'Azul'), ('7000', 'Tandil')");
    const auto choosesTandil = [] {
        lookups::pick("Tandil");
        const TableChoice choice = ConsultaTabla("ta_codigospostales");
        return choice.key == "7000" && choice.extra == "Tandil";
    };
    EXPECT_TRUE(choosesTandil());
    EXPECT_EQ(ConsultaTabla("ESTADOS_CFG").key, "");
    QFile::remove(maskFilePath());
    EXPECT_TRUE(choosesTandil());
    EXPECT_EQ(ConsultaTabla({"TA_ESTADOS"}, {}, false).key, "");
}

// F5 on the lot screen's DT-e box searches through the lots' mask, as a table's lookup does.
TEST_F(LookupLists, AMaskThatDoesMoreThanReadIsRefusedAndNothingRuns) {
    exec("INSERT INTO X_KQ_TROPA (Dte, IdTropa) VALUES ('0123-4', 41)");
    for (const char* filter :
         {"1=1; DELETE FROM X_KQ_TROPA WHERE IdTropa=41", "1=1 DELETE FROM X_KQ_TROPA WHERE IdTropa=41",
          "1=1) SELECT 1 INTO copia FROM (SELECT 1"}) {
        QFile::remove(maskFilePath());
        appendMasks(maskFilePath(), {{"Tropas", "X_KQ_TROPA", "|DTe|IdTropa|", filter}});
        boxes.expect("La máscara de X_KQ_TROPA en consultas.tlp no es una sola instrucción SELECT");
        EXPECT_EQ(SubConsultaLike({"X_KQ_TROPA", "123"}).Resultado, "") << filter;
        boxes.expect("La máscara de X_KQ_TROPA en consultas.tlp no es una sola instrucción SELECT");
        EXPECT_EQ(gConsulta().ConsultaSearch({"X_KQ_TROPA"}).key(), "") << filter;
        EXPECT_EQ(rows("X_KQ_TROPA"), 1) << filter;
    }
}

TEST_F(LookupLists, TheLotSearchTellsLotsOfOneDteApart) {
    exec("INSERT INTO X_KQ_TROPA (Dte, IdTropa, chofer) VALUES ('0123-4', 41, 'Paz'), ('0123-4', 41, 'Sosa'),"
         "('0999-1', 42, 'Vera')");
    ui::Rows lots;
    lookups::pick("Sosa", &lots);
    const LikeResult lot = SubConsultaLike({"X_KQ_TROPA", "123"});
    EXPECT_EQ(lots.size(), 2U);
    EXPECT_EQ(lot.Resultado, "0123-4");
    EXPECT_EQ(lot.Extra1, scalar("SELECT ID FROM X_KQ_TROPA WHERE chofer = 'Sosa'").toText());

    lookups::cancel();
    EXPECT_EQ(SubConsultaLike({"X_KQ_TROPA"}).Extra1, "");
    EXPECT_EQ(readMasks(maskFilePath()).size(), 12U);
}

TEST_F(LookupLists, SearchesOfTheSuitesOtherTablesGiveTheirKeys) {
    exec("CREATE TABLE MA_CONTACTOS (idContacto int, Nombre_y_Apellido nvarchar(30), Domicilio nvarchar(30),"
         "Localidad nvarchar(30), Telefono nvarchar(30));"
         "CREATE TABLE VT_MAPINFO_CALLES (STREET nvarchar(30)); CREATE TABLE X_KR_EMAIL (Evento nvarchar(30));"
         "CREATE TABLE MAPINFO_LOCALIDADES (LOCALIDAD nvarchar(30), PARTIDO nvarchar(30), Cod_postal nvarchar(8));"
         "CREATE TABLE MA_DESTINATARIOS (Nombre nvarchar(30), Domicilio nvarchar(30), Cliente char(4),"
         "Codigo char(16), Sucursal char(6))");
    exec("INSERT INTO MA_CONTACTOS (idContacto, Nombre_y_Apellido) VALUES (7, 'O''Brien'), (8, 'Paz');"
         "INSERT INTO VT_MAPINFO_CALLES VALUES ('O''Brien'), ('Paz');"
         "INSERT INTO X_KR_EMAIL VALUES ('O''Brien'), ('Paz');"
         "INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD) VALUES ('O''Brien'), ('Paz');"
         "INSERT INTO MA_DESTINATARIOS VALUES ('O''Brien', '', 'C1', 'D7', '12'), ('Paz', '', 'C1', 'D8', '1')");
    const std::pair<QString, QString> cases[] = {{"MA_CONTACTOS", "7||"},
                                                 {"VT_MAPINFO_CALLES", "O'Brien||"},
                                                 {"MAPINFO_LOCALIDADES", "O'Brien||"},
                                                 {"X_KR_EMAIL", "O'Brien||"},
                                                 {"MA_DESTINATARIOS", "D7|12|C1"}};
    for (const auto& [table, expected] : cases) {
        ui::Rows found;
        lookups::pick("O'Brien", &found);
        const LikeResult result = SubConsultaLike({table, "'b"});
        EXPECT_EQ(found.size(), 1U) << table.toStdString();
        EXPECT_EQ((QStringList{result.Resultado, result.Extra1, result.Extra3}.join(u'|')), expected);
    }
}

TEST_F(LookupLists, ASearchThatCannotBeMadeSaysWhy) {
    setSetting("EXIGECLAVECONSULTALIKEARTICULOS", "SI");
    boxes.expect("ingresar al menos parte de la clave");
    EXPECT_EQ(SubConsultaLike({"X_KR_Articulos", " "}).Resultado, "");

    QFile::remove(maskFilePath());
    boxes.expect("personalizados para la consulta de Proveedores");
    EXPECT_EQ(SubConsultaLike({"VT_PROVEEDORES"}).Resultado, "");

    exec("INSERT INTO MA_CUENTAS (CODIGO, TIPOVISTA) VALUES ('11019', 'CL');"
         "INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('11019')");
    boxes.expect("personalizados para la consulta de Clientes");
    lookups::pick("11019");
    EXPECT_EQ(SubConsultaLike({"VT_CLIENTES", "nadie"}).Resultado, "11019");
}

TEST_F(LookupLists, ArticlesShowTheirPictureStockColourAndPriceNames) {
    exec("CREATE TABLE STK_MA_ARTICULOS (RutaImagen nvarchar(9), IdArticulo nvarchar(25), precio3 money, Stock money,"
         "PuntoPedido money); INSERT INTO STK_MA_ARTICULOS VALUES ('x', 'A/1', 1, 3, NULL), ('x', 'B', 1, 9, 5),"
         "('x', 'C', 1, 2, 5), ('x', 'D', 1, 5, 5), ('x', ' ', 1, 1, 1)");
    setSetting("ConsultaArticuloConImagen", "SI", "1");
    for (const auto& [key, value] : {std::pair{"RutaImagenes", "Fotos"},
                                     {"NOM_PCLASE3", "Mayorista"},
                                     {"ConsultaArtPCompleta", "SI"},
                                     {"MostrarStockenConsultas", "SI"},
                                     {"Stk_Nivel1", "16711680"},
                                     {"Stk_Nivel2", "65280"},
                                     {"Stk_Nivel3", "255"}})
        setSetting(key, value);
    QDir(home()).mkpath("Fotos/thumbs1");
    QImage picture(6, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(home() + "/Fotos/thumbs1/A_1.bmp");

    inspect({"SELECT * FROM STK_MA_ARTICULOS"}, [] {
        EXPECT_EQ(list().rowTexts(0), (QStringList{"", "IdArticulo", "Mayorista", "Stock", "PuntoPedido"}));
        EXPECT_EQ(listed(), "A/1|B|C|D");
        EXPECT_TRUE(ui::front().isMaximized());
        EXPECT_FALSE(list().CellPicture(1, 1).isNull());
        EXPECT_TRUE(list().CellPicture(2, 1).isNull());
        int row = 0;
        for (const QColor& colour : {QColor(Qt::blue), QColor(Qt::green), QColor(Qt::red), QColor()})
            EXPECT_EQ(list().CellForeColor(++row, 2), colour) << row;
    });
}

TEST_F(LookupLists, AnArticlesEquivalentCanBeChosenInstead) {
    exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion) VALUES (?, 'AAA')", storedArticleCode("7"));
    exec("INSERT INTO b_articulos_equivalencias VALUES ('VA', ?), (?, 'PERDIDO')", storedArticleCode("7"),
         storedArticleCode("7"));
    exec("INSERT INTO Stk_Stock_UDKG VALUES ('VA', 12.5)");
    const LookupResult result = operate({"X_KR_ARTICULOS", "DESCRIPCION"}, [] {
        ui::clickCell("ListView1", 2, 1);
        EXPECT_FALSE(ui::isVisible("MSFlexGrid1"));
        ui::clickCell("ListView1", 1, 1);
        const ui::Rows similar = ui::rows("MSFlexGrid1");
        EXPECT_EQ(similar.size(), 2U);
        EXPECT_EQ(similar.at(0).at(3), "12,5");
        ui::doubleClickCell("MSFlexGrid1", 2, 2);
        ui::press(Qt::Key_Up);
        ui::press(Qt::Key_Return);
    });
    EXPECT_EQ(result.ValorDevuelto, "VA");
}

TEST_F(LookupLists, OnlyTheListsOwnKeysOfferSimilarArticles) {
    exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion) VALUES (?, 'AAA'), (?, 'AAB')", storedArticleCode("7"),
         storedArticleCode("8"));
    exec("INSERT INTO b_articulos_equivalencias VALUES (?, ?)", storedArticleCode("7"), storedArticleCode("8"));
    inspect({"X_KR_ARTICULOS", "DESCRIPCION"}, [] {
        ui::press(Qt::Key_Down);
        EXPECT_EQ(ui::focused(), "ListView1");
        EXPECT_EQ(selected(), "AAB");
        EXPECT_FALSE(ui::isVisible("MSFlexGrid1"));
        ui::press(Qt::Key_Up);
        EXPECT_EQ(selected(), "AAA");
        EXPECT_TRUE(ui::isVisible("MSFlexGrid1"));
    });
}

TEST_F(LookupLists, F12ReportsAnArticleAsShort) {
    exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion) VALUES (?, 'A''1')", storedArticleCode("7"));
    inspect({kHerds}, [] { ui::press(Qt::Key_F12); });
    boxes.expect("faltante de stock", Answer::No);
    boxes.expect("Desea informar el articulo 7 A'1", Answer::Yes);
    inspect({.Sql = "X_KR_ARTICULOS", .Clave = "A'"}, [] {
        ui::press(Qt::Key_F12);
        ui::press(Qt::Key_F12);
    });
    EXPECT_EQ(lines("SELECT Descripcion FROM X_KQ_FALTANTES WHERE IdArticulo = ?", storedArticleCode("7")),
              QStringList{"A'1"});
}

} // namespace
