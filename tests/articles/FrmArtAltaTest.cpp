#include "articles/FrmArtAlta.h"

#include "articles/Destinations.h"
#include "articles/PictureBox.h"
#include "articles/WebServices.h"
#include "articles/images/Pictures.h"
#include "lookup/ArticleCodes.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/forms/FlexGrid.h"
#include "platform/os/Files.h"
#include "support/Lookups.h"
#include "support/OpenedDocuments.h"
#include "support/PlantTest.h"
#include "support/StationChange.h"
#include "support/WatchedDriver.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kMilk = "7790001000019";
constexpr auto kSaved = "Se ha grabado correctamente el articulo ";
constexpr auto kNoPicture = "\r\nNo se pudo descargar la imagen del producto: ";

class ArticleScreen : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        web.install();
        setSetting("RutaImagenes", "fotos");
        setSetting("CantidadDecimales", "2");
        setSetting("MaestroArticuloConIva", "SI");
        setSetting("PIVADIF", "10,5");
    }

    static FrmArtAlta& open(bool fromLookup = true) {
        FrmArtAlta& screen = forms::screen<FrmArtAlta>();
        screen.DesdeConsulta = fromLookup;
        ui::activate(screen);
        return screen;
    }
    void addArticle(const QString& code, const QString& barCode, const QString& description, const Value& price = {}) {
        exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, CodigoBarra, Descripcion, Costo, Precio1, IdRubro, IdUnidad) "
             "VALUES (?, ?, ?, 80, ?, 'B   ', 'KG  ')",
             storedArticleCode(code), storedArticleCode(barCode), description, price);
    }
    /// The columns of the articles that a test has added.
    static QString selectAdded(const QString& columns) {
        return "SELECT " + columns + " FROM X_KR_ARTICULOS WHERE LEFT(IdArticulo, 1) = ' ' ORDER BY IdArticulo";
    }
    QStringList added(const QString& columns) { return lines(selectAdded(columns)); }
    QString picturePath(const QString& name) const { return home() + "/fotos/" + name; }

    void chooseFile(const QByteArray& bytes) {
        const QString path = home() + "/elegida.bmp";
        os::replaceFile(path, bytes);
        const FileDialogSeam dialog([&](const QString&, const QString&) { return path; });
        ui::click("CmdBuscar1");
    }
    static QColor previewColour() {
        const QImage& shown = ui::find<PictureBox>("PicLogo").picture();
        return shown.isNull() ? QColor() : shown.pixelColor(0, 0);
    }
    static bool isChecked(const QString& name) { return ui::find<QCheckBox>(name).isChecked(); }

    WebServices web;
};

TEST_F(ArticleScreen, AnArticleGoesFromItsBarCodeToThePointOfSale) {
    addDatabase("local");
    addPointOfSale(*this, "1", "local");
    web.addArticle(kMilk, "LECHE ENTERA 1 L", "LACTEOS, FRESCOS", "LA VAQUITA", "UNIDADES");
    web.addProduct(kMilk, {.description = "Leche",
                           .imageName = "leche.png",
                           .prices = {{.commerce = "Super Sur", .currentPrice = 1234.5}},
                           .picture = pictureBytes({800, 600}, Qt::blue)});
    open();
    EXPECT_EQ(ui::text("LblLista"), "Lista: 1 LISTA GENERAL");

    ui::enter(kMilk);
    EXPECT_EQ(ui::text("Descripcion"), "LECHE ENTERA 1 L");
    EXPECT_EQ(ui::text("LblProceso"), "Encontrado...");
    EXPECT_EQ(ui::control("LblProceso").palette().color(QPalette::Window), Qt::green);
    EXPECT_EQ(ui::text("TxtDesc(0)"), "LACTEOS FRESCOS");
    EXPECT_EQ(previewColour(), Qt::blue);
    EXPECT_EQ(ui::rows("ListView1"),
              (ui::Rows{{"Super Sur", "07/03/25", "$ 1234,50", "1", "SI", "http://tienda.example/oferta"}}));
    EXPECT_EQ(ui::focused(), "Precio");
    ui::enter("Costo", "100");
    ui::enter("25");
    EXPECT_EQ(ui::text("Precio"), "151,25");
    ui::press(Qt::Key_F2);

    EXPECT_EQ(ui::text("LblProceso"), kSaved + QString("1"));
    EXPECT_EQ(ui::text("Descripcion"), "");
    EXPECT_EQ(previewColour(), QColor());
    const QString columns = "IdArticulo, CodigoBarra, Descripcion, IdRubro, IdTipo, IdUnidad, Costo, Precio1, TasaIVA, "
                            "RutaImagen";
    EXPECT_THAT(added(columns), ElementsAre("1|7790001000019|LECHE ENTERA 1 L|1000|005|UD|100|151,25|21|fotos/1.jpg"));
    EXPECT_EQ(runOn("local", selectAdded(columns)), added(columns));
    EXPECT_THAT(lines("SELECT IdLista, TipoLista, Nombre, Precio, Precio1, Utilidad, ConIVA FROM X_KR_PRECIOS"),
                ElementsAre("1|V|LISTA GENERAL|100|151,25|25|1"));
    EXPECT_EQ(loadPicture(picturePath("thumbs0/1.bmp")).size(), QSize(20, 15));
    EXPECT_EQ(loadPicture(picturePath("thumbs4/1.bmp")).size(), QSize(300, 225));

    // The service has another picture by now, which must not replace the article's own.
    web.addProduct(kMilk, {.description = "Leche", .imageName = "nueva.png", .picture = pictureBytes({9, 9}, Qt::red)});
    ui::enter(kMilk);
    EXPECT_EQ(ui::text("IdArticulo"), "1");
    EXPECT_EQ(ui::text("Utl_P1"), "25");
    EXPECT_EQ(ui::text("TxtDesc(1)"), "LA VAQUITA");
    EXPECT_EQ(previewColour(), Qt::blue);
    ui::enter("181,5");
    ui::fill("Descripcion", "LECHE D'OR");
    ui::click("CmdAlta");

    EXPECT_THAT(added("Descripcion, Precio1, DesdeTrigger"), ElementsAre("LECHE DOR|181,5|1"));
    EXPECT_EQ(runOn("local", selectAdded(columns)), added(columns));
    EXPECT_THAT(lines("SELECT Precio1, Utilidad, RUBRO FROM X_KR_PRECIOS"), ElementsAre("181,5|50|1000"));
    EXPECT_EQ(loadPicture(picturePath("1.jpg")).size(), QSize(800, 600));
}

TEST_F(ArticleScreen, AFailingServiceCostsNeitherWhatWasTypedNorTheSave) {
    const std::pair<std::function<void()>, bool> failures[] = {
        {[this] { web.server.on("/api/v1/ProductInfo/", LocalWebServer::Response{.body = "basura"}); }, false},
        {[this] { web.server.on("/", LocalWebServer::Response{.status = 503}); }, false},
        {[this] { web.server.on("/", LocalWebServer::Response{.status = 500, .body = "<html>caido</html>"}); }, true},
        {[this] { web.fallSilent(); }, true},
        {[this] { web.server.stop(); }, false},
    };
    open();
    int count = 0;
    for (const auto& [fail, isReported] : failures) {
        fail();
        const QString barCode = "77900" + QString::number(++count);
        ui::fill("Descripcion", "YERBA");
        ui::enter("Precio", "50");
        if (isReported)
            boxes.expect("Ha ocurrido el Siguiente Error");
        ui::enter("Codigo", barCode);
        ui::press(Qt::Key_F2);
        EXPECT_EQ(ui::text("LblProceso"), kSaved + QString::number(count));

        // Loading asks the service too.
        ui::enter(barCode);
        EXPECT_TRUE(ui::text("LblProceso").startsWith("No se ha podido consultar el EAN"));
        ui::enter("60");
        ui::press(Qt::Key_F2);
    }
    EXPECT_EQ(rows("X_KR_ARTICULOS WHERE Descripcion = 'YERBA' AND Precio1 = 60"), std::ssize(failures));
}

TEST_F(ArticleScreen, AnUnknownBarCodeInheritsNothingFromTheProductScannedBefore) {
    web.addProduct(kMilk, {.description = "Leche", .brand = "La Vaquita", .picture = pictureBytes({30, 30})});
    open();
    ui::enter(kMilk);
    ASSERT_EQ(previewColour(), Qt::red);
    ui::enter("Codigo", "123456");
    EXPECT_EQ(previewColour(), QColor());
    ui::fill("Descripcion", "YERBA");
    ui::press(Qt::Key_F2);
    EXPECT_THAT(added("CodigoBarra, IdTipo, RutaImagen"), ElementsAre("123456||"));
}

TEST_F(ArticleScreen, AStoredArticlesPricesLeaveTheLineSayingThatItExists) {
    addArticle("1", kMilk, "LECHE");
    web.addProduct(kMilk, {.description = "Leche", .prices = {{.commerce = "Super Sur", .currentPrice = 10}}});
    open();
    ui::enter("Codigo", kMilk);
    EXPECT_EQ(ui::rows("ListView1").size(), 1);
    EXPECT_EQ(ui::text("LblProceso"),
              "EL PRODUCTO YA EXISTE EN LA BASE DE DATOS" + QString(kNoPicture) + "HTTP Status: 404");
    EXPECT_EQ(ui::control("LblProceso").palette().color(QPalette::Window), Qt::white);
}

TEST_F(ArticleScreen, TheLineEndsWithWhatCameOfTheLookupAtOnce) {
    // The older service refuses the connection, and the product service fills the screen.
    LocalWebServer gone;
    gone.stop();
    setSetting("WSArticulos", gone.url("/articulos/"));
    const QList<std::pair<QByteArray, QByteArray>> gzip{{"Content-Encoding", "gzip"}};
    const LocalWebServer::Response bomb{.body = gzipOfZeros(qint64{1} << 30), .headers = gzip};
    const LocalWebServer::Response broken{.body = brokenGzip() + QByteArray(1 << 20, 'x'), .headers = gzip};
    const QString server = "La respuesta del servidor 127.0.0.1 ";
    const QString found = "Encontrado..." + QString(kNoPicture);
    const QString notAsked = "No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: "
                             "\r\n\r\n" +
                             server;
    const struct {
        const char* service;
        LocalWebServer::Response response;
        QString line;
        QColor colour;
    } cases[] = {
        {"", {}, "Encontrado...", Qt::green},
        {"ProductImage/", {.status = 404}, found + "HTTP Status: 404", Qt::green},
        {"ProductImage/",
         {.body = QByteArray((8 << 20) + 1, 'x')},
         found + server + "es demasiado grande: pasa de 8 MB",
         Qt::green},
        {"ProductImage/", {.body = "<html>Sin imagen</html>"}, found + "La imagen no es válida", Qt::green},
        {"ProductImage/", bomb, found + server + "no se pudo descomprimir", Qt::green},
        {"ProductInfo/", bomb, notAsked + "no se pudo descomprimir", Qt::yellow},
        {"ProductInfo/", broken, notAsked + "no se pudo descomprimir", Qt::yellow},
    };
    open();
    int count = 0;
    for (const auto& each : cases) {
        const QString barCode = "77911" + QString::number(++count);
        web.addProduct(barCode, {.description = "Leche", .picture = pictureBytes({30, 30}, Qt::blue)});
        if (*each.service != '\0')
            web.server.on(QByteArray("/api/v1/") + each.service, each.response);
        QElapsedTimer clock;
        clock.start();
        ui::enter("Codigo", barCode);
        // Well before the five seconds after which a reply that never ends is given up.
        EXPECT_LT(clock.elapsed(), 2000) << each.line;
        EXPECT_EQ(ui::text("LblProceso"), each.line);
        EXPECT_EQ(ui::control("LblProceso").palette().color(QPalette::Window), each.colour) << each.line;
        EXPECT_EQ(previewColour(), count == 1 ? QColor(Qt::blue) : QColor()) << each.line;
    }
    // The product service's fill of the button ends as the bar code's does.
    web.addProduct("779100", {.description = "Leche", .picture = pictureBytes({30, 30})});
    ui::fill("Codigo", "779100");
    ui::click("Command1");
    EXPECT_EQ(ui::text("LblProceso"), "Encontrado...");
}

// Neither a stored article nor a product that a service filled passes its picture or its number to a new one.
TEST_F(ArticleScreen, ANewBarCodeStartsFromABlankScreen) {
    addArticle("1", "111", "ASADO");
    QDir(home()).mkdir("fotos");
    os::replaceFile(picturePath("1.jpg"), pictureBytes({40, 40}, Qt::green));
    web.addProduct("555", {.description = "Yerba", .brand = "Litoral", .picture = pictureBytes({30, 30}, Qt::blue)});
    const std::tuple<const char*, QColor, LocalWebServer::Response> cases[] = {
        {"111", Qt::green, {.status = 404}},
        {"555", Qt::blue, {.body = QByteArray((8 << 20) + 1, 'x')}},
    };
    open();
    int count = 0;
    for (const auto& [before, colour, picture] : cases) {
        const QString barCode = "77922" + QString::number(++count);
        web.addArticle(barCode, "LECHE", "LACTEOS", "LA VAQUITA", "UNIDADES");
        web.addProduct(barCode, {.description = "Leche"});
        web.server.on("/api/v1/ProductImage/" + barCode.toLatin1(), picture);
        ui::enter("Codigo", before);
        ASSERT_EQ(previewColour(), colour) << before;
        ui::enter("Codigo", barCode);
        EXPECT_EQ(previewColour(), QColor()) << before;
        EXPECT_EQ(ui::text("IdArticulo"), "") << before;
        EXPECT_EQ(ui::text("TxtDesc(0)"), "LACTEOS") << before;
        ui::press(Qt::Key_F2);
        EXPECT_EQ(
            lines("SELECT LTRIM(IdArticulo), RutaImagen FROM X_KR_ARTICULOS WHERE LTRIM(CodigoBarra) = ?", barCode),
            QStringList{QString::number(count + 1) + "|"})
            << before;
        EXPECT_FALSE(QFile::exists(picturePath(QString::number(count + 1) + ".jpg"))) << before;
    }
}

TEST_F(ArticleScreen, APointOfSaleOutOfReachCostsNeitherTheSaveNorTheOtherPoints) {
    addPointOfSale(*this, "1", "cerrado");
    addPointOfSale(*this, "2", "local");
    addDatabase("local");
    open();
    ui::fill("Descripcion", "ASADO");
    ui::click("ChkFields(1)");
    ui::fill("Precio", "90");
    boxes.expect("Local cerrado");
    ui::press(Qt::Key_F2);

    EXPECT_EQ(ui::text("LblProceso"), kSaved + QString("1"));
    EXPECT_THAT(added("CodigoBarra, Pesable, IdUnidad"), ElementsAre("00001|1|UD"));
    EXPECT_EQ(rows("X_KR_PRECIOS WHERE Precio1 = 90"), 1);
    EXPECT_THAT(runOn("local", selectAdded("CodigoBarra")), ElementsAre("00001"));
}

TEST_F(ArticleScreen, TheProductServiceFillsWhatTheOlderOneLacksWithoutRenamingKeptCodes) {
    web.addProduct(kMilk, {.description = "Leche entera", .brand = "La Vaquita"});
    open();
    ui::click("ChkLimpiar");
    ui::fill("Descripcion", "ASADO");
    ui::enter("IdRubro", "B");
    ui::enter("IdTipo", "4");
    chooseFile(pictureBytes({50, 50}));
    ui::press(Qt::Key_F2);

    ui::enter(kMilk);
    EXPECT_EQ(ui::text("LblProceso"), "Actualmente el codigo informado no existe en la base maestra" +
                                          QString(kNoPicture) + "HTTP Status: 404");
    ui::press(Qt::Key_F2);
    EXPECT_THAT(added("Descripcion, IdRubro, IdTipo, RutaImagen"),
                ElementsAre("ASADO|B|4|fotos/1.jpg", "LECHE ENTERA|B|005|"));
    EXPECT_EQ(rows("X_KS_RUBROS WHERE Descripcion = 'BOVINO'"), 1);
    EXPECT_EQ(rows("X_KS_TIPOARTICULO WHERE Descripcion IN ('DESPOSTE', 'LA VAQUITA')"), 2);

    boxes.expect("El producto no existe, complete la descripcion");
    ui::enter("123456");
    ui::press(Qt::Key_Escape);
    open();
    EXPECT_TRUE(isChecked("ChkLimpiar"));
}

TEST_F(ArticleScreen, AFailedSaveKeepsTheScreenAndItsArithmetic) {
    FrmArtAlta& screen = open();
    ui::fill("Descripcion", "ASADO");
    const auto refused = [&](const QString& message) {
        // No box may hold the other stations up behind an open transaction.
        boxes.expect(message, Answer::None, [] { EXPECT_FALSE(gBase().gCnn.inTransaction()); });
        ui::press(Qt::Key_F2);
        boxes.verify();
        EXPECT_FALSE(screen.pAceptar);
        EXPECT_EQ(ui::text("Descripcion"), "ASADO");
        EXPECT_EQ(rows("X_KR_PRECIOS"), 0);
    };
    ui::fill("Precio", "doce");
    refused("debe ser un numero");
    ui::fill("Precio", "12");
    setSetting("ClasePrecioVenta", "1=0, Costo");
    refused("ClasePrecioVenta");
    setSetting("ClasePrecioVenta", "2");
    refuseInsertsInto("X_KR_ARTICULOS");
    refused("");
    allowWritesTo("X_KR_ARTICULOS");
    exec("UPDATE X_KR_ARTICULOS SET CodigoBarra = ? WHERE IdArticulo = 'VA'", storedArticleCode("1"));
    refused("Error al obtener el nuevo codigo 1");
    EXPECT_THAT(added("IdArticulo"), IsEmpty());
    exec("UPDATE X_KR_ARTICULOS SET CodigoBarra = NULL");
    // The article is stored with its price or not at all.
    refuseInsertsInto("X_KR_PRECIOS");
    refused("");
    EXPECT_THAT(added("IdArticulo"), IsEmpty());
    ui::enter("Costo", "10");
    ui::enter("21");

    allowWritesTo("X_KR_PRECIOS");
    ui::press(Qt::Key_F2);
    EXPECT_TRUE(screen.pAceptar);
    EXPECT_THAT(added("Precio2"), ElementsAre("14,64"));
    EXPECT_THAT(lines("SELECT Precio2 FROM X_KR_PRECIOS"), ElementsAre("14,64"));
}

TEST_F(ArticleScreen, ASaveStoresEveryBoxAsTheScreenWritesIt) {
    const auto stored = [&] {
        return lines("SELECT a.Descripcion, a.Costo, a.TasaIVA, a.Precio1, p.DescripcionArticulo, p.Precio1 "
                     "FROM X_KR_ARTICULOS a JOIN X_KR_PRECIOS p ON p.IdArticulo = a.IdArticulo");
    };
    for (const auto& [typed, row] : {std::pair{"80", "DOR|80|21|121|DOR|121"}, {"90", "DOR|90|21|121|DOR|121"}}) {
        exec("DELETE FROM X_KR_ARTICULOS; DELETE FROM X_KR_PRECIOS");
        // The screen shows the general rate for a rate of 0, and the list's price for the article's own.
        addArticle("1", "111", "D'OR", 110);
        exec("UPDATE X_KR_ARTICULOS SET TasaIVA = 0");
        exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, Precio1, DescripcionArticulo) "
             "VALUES ('   1', 'V', ?, 121, 'D''OR')",
             storedArticleCode("1"));
        FrmArtAlta& screen = open();
        ui::enter("Codigo", "111");
        ui::fill("Costo", typed);
        ui::press(Qt::Key_F2);
        EXPECT_TRUE(screen.pAceptar);
        EXPECT_EQ(stored(), QStringList{row});
        ui::closeScreens();
    }
}

TEST_F(ArticleScreen, AChangeThatAnotherStationSavedIsNeverWrittenOver) {
    const StationChange cases[] = {
        {"X_KR_ARTICULOS SET Costo = 85", "Costo", "90", "ASADO|85|5|121|NULL", true},
        {"X_KR_ARTICULOS SET Descripcion = 'ASADO DE TIRA'", "Costo", "90", "ASADO DE TIRA|80|5|121|NULL", true},
        {"X_KR_ARTICULOS SET Descripcion = 'Asado'", "Costo", "90", "Asado|80|5|121|NULL", true},
        // The price of the sale list lives in a row of its own, written in the article's transaction.
        {"X_KR_PRECIOS SET Precio1 = 130", "Descripcion", "ASADO FINO", "ASADO|80|5|130|NULL", true},
        // The database's own processing marks rows by itself.
        {"X_KR_ARTICULOS SET DesdeTrigger = 1", "Costo", "90", "ASADO|90|121|121|", false},
        // Another station's untouched save stored what this one stores: the empty supplier's code padded.
        {"X_KR_ARTICULOS SET CodigoArtProveedor = '                         '", "Costo", "90", "ASADO|90|121|121|",
         false},
        // Nor is that a change of the box that this one changes.
        {"X_KR_ARTICULOS SET CodigoArtProveedor = '                         '", "CodigoArtProveedor", "P-7",
         "ASADO|80|121|121|P-7", false},
        {"X_KR_ARTICULOS SET CodigoArtProveedor = 'Q-1'", "CodigoArtProveedor", "P-7", "ASADO|80|5|121|Q-1", true},
        {"X_KR_PRECIOS SET DesdeTrigger = 1", "Costo", "90", "ASADO|90|121|121|", false},
    };
    for (const auto& each : cases) {
        exec("DELETE FROM X_KR_ARTICULOS; DELETE FROM X_KR_PRECIOS; DELETE FROM AUX_ERR");
        addArticle("1", "111", "ASADO", 5);
        exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, Precio1) VALUES ('   1', 'V', ?, 121)",
             storedArticleCode("1"));
        FrmArtAlta& screen = open();
        ui::enter("Codigo", "111");
        exec("UPDATE " + QString(each.theirs));
        ui::fill(each.box, each.typed);
        if (each.refused)
            boxes.expect("Otra estación modificó este artículo desde que usted lo cargó. Vuelva a cargarlo.");
        ui::press(Qt::Key_F2);
        EXPECT_EQ(
            lines("SELECT a.Descripcion, a.Costo, a.Precio1, p.Precio1, a.CodigoArtProveedor FROM X_KR_ARTICULOS a "
                  "JOIN X_KR_PRECIOS p ON p.IdArticulo = a.IdArticulo"),
            QStringList{each.stored})
            << each.theirs << " " << each.box;
        EXPECT_EQ(screen.pAceptar, !each.refused) << each.theirs;
        EXPECT_EQ(ui::text(each.box), each.refused ? QString(each.typed) : QString()) << each.theirs;
        // A refusal is a failed batch, logged with the statements that it rolled back.
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ? AND Sql LIKE '%UPDATE X_KR_ARTICULOS%'", native::kRaised),
                  each.refused ? 1 : 0)
            << each.theirs;
        ui::closeScreens();
    }
}

// An article without a price row gets one at its first save: another station's untouched save adds the row that this
// station's would add, which is no change of what this one saw.
TEST_F(ArticleScreen, APriceRowThatAnotherStationsUntouchedSaveAddedIsNoChange) {
    for (const auto& [theirs, refused] : {std::pair{"", false}, {", Precio1 = 130", true}}) {
        exec("DELETE FROM X_KR_ARTICULOS; DELETE FROM X_KR_PRECIOS");
        addArticle("1", "111", "ASADO");
        // That save, made here first and parked on another list while this station loads the article.
        open();
        ui::enter("Codigo", "111");
        ui::press(Qt::Key_F2);
        ASSERT_EQ(rows("X_KR_PRECIOS"), 1);
        exec("UPDATE X_KR_PRECIOS SET IdLista = '  99'");
        ui::closeScreens();
        FrmArtAlta& screen = open();
        ui::enter("Codigo", "111");
        exec(QString("UPDATE X_KR_PRECIOS SET IdLista = '   1'") + theirs);
        ui::fill("Costo", "90");
        if (refused)
            boxes.expect("Otra estación modificó este artículo desde que usted lo cargó. Vuelva a cargarlo.");
        ui::press(Qt::Key_F2);
        EXPECT_EQ(screen.pAceptar, !refused) << theirs;
        EXPECT_EQ(lines("SELECT a.Costo, p.Costo, p.Precio1 FROM X_KR_ARTICULOS a JOIN X_KR_PRECIOS p ON p.IdArticulo "
                        "= a.IdArticulo"),
                  QStringList{refused ? "80|80|130" : "90|90|0"})
            << theirs;
        ui::closeScreens();
    }
}

TEST_F(ArticleScreen, ACodesDescriptionIsWrittenOnlyWhenChangedAndOnlyOverTheOneThatWasRead) {
    const struct {
        const char* typed;
        const char* stored;
        bool told;
    } cases[] = {
        // Untouched, the box renames nothing.
        {nullptr, "BOVINOS MAYORES", false},
        {"VACUNOS", "BOVINOS MAYORES", true},
    };
    for (const auto& each : cases) {
        exec("DELETE FROM X_KR_ARTICULOS; UPDATE X_KS_RUBROS SET Descripcion = 'BOVINO' WHERE IdRubro = 'B'");
        addArticle("1", "111", "ASADO");
        FrmArtAlta& screen = open();
        ui::enter("Codigo", "111");
        EXPECT_EQ(ui::text("TxtDesc(0)"), "BOVINO");
        exec("UPDATE X_KS_RUBROS SET Descripcion = 'BOVINOS MAYORES' WHERE IdRubro = 'B'");
        ui::fill("Costo", "90");
        if (each.typed)
            ui::fill("TxtDesc(0)", each.typed);
        if (each.told)
            boxes.expect("Otra estación cambió la descripción del código B desde que usted la leyó.");
        ui::press(Qt::Key_F2);
        EXPECT_TRUE(screen.pAceptar);
        EXPECT_EQ(lines("SELECT Descripcion FROM X_KS_RUBROS WHERE IdRubro = 'B'"), QStringList{each.stored});
        EXPECT_EQ(added("Costo"), QStringList{"90"});
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ? AND Sql LIKE '%UPDATE X_KS_RUBROS%'", native::kRaised),
                  each.told ? 1 : 0);
        ui::closeScreens();
    }
    // A rename over the description that was read is stored.
    open();
    ui::enter("Codigo", "111");
    ui::fill("TxtDesc(0)", "VACUNOS");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(lines("SELECT Descripcion FROM X_KS_RUBROS WHERE IdRubro = 'B'"), QStringList{"VACUNOS"});
}

TEST_F(ArticleScreen, WhatFollowsTheCommitWritesNothingOverAnotherStationsChange) {
    // Another station changes the article just after this one's commit, before the picture or the bar code.
    QString before;
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([&](const QString& batch) -> std::optional<BatchResult> {
        if (!before.isEmpty() && batch.contains(before)) {
            before.clear();
            exec("UPDATE X_KR_ARTICULOS SET Costo = 85");
        }
        return std::nullopt;
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());
    for (const auto& [picture, automaticBarCode, statement] :
         {std::tuple{true, "NO", "SELECT 1 FROM X_KR_ARTICULOS"}, {false, "SI", "SET CodigoBarra ="}}) {
        exec("DELETE FROM X_KR_ARTICULOS; DELETE FROM AUX_ERR");
        addArticle("1", "111", "ASADO");
        setSetting("CodigoBarraAutomatico", automaticBarCode);
        open();
        ui::enter("Codigo", "111");
        ui::fill("Costo", "90");
        if (picture) {
            QApplication::clipboard()->setImage(QImage::fromData(pictureBytes({40, 40}, Qt::green)));
            ui::click("CmdPegar");
        }
        before = statement;
        boxes.expect(articles::kChangedElsewhere);
        ui::press(Qt::Key_F2);
        EXPECT_TRUE(before.isEmpty()) << statement;
        EXPECT_EQ(added("Costo, CodigoBarra"), QStringList{"85|111"}) << statement;
        EXPECT_FALSE(QFile::exists(picturePath("1.jpg"))) << statement;
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 1) << statement;
        ui::closeScreens();
    }
}

TEST_F(ArticleScreen, AChangeThatTheDatabaseRefusesIsLoggedWithItsStatements) {
    addArticle("1", "111", "ASADO", 5);
    exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, Precio1) VALUES ('   1', 'V', ?, 121)",
         storedArticleCode("1"));
    FrmArtAlta& screen = open();
    ui::enter("Codigo", "111");
    ui::fill("Costo", "90");
    refuseUpdatesOf("X_KR_PRECIOS");
    boxes.expect("UPDATE rechazado en X_KR_PRECIOS");
    ui::press(Qt::Key_F2);
    EXPECT_FALSE(boxes.last().text.contains("Otra estación")) << boxes.last().text.toStdString();
    EXPECT_FALSE(screen.pAceptar);
    EXPECT_EQ(added("Costo"), QStringList{"80"});
    EXPECT_EQ(rows("AUX_ERR WHERE Sql LIKE '%UPDATE X_KR_ARTICULOS%UPDATE X_KR_PRECIOS%' AND Descripcion LIKE "
                   "'%rechazado en X_KR_PRECIOS%'"),
              1);
}

TEST_F(ArticleScreen, APriceRowAddedSinceTheArticleWasLoadedIsNotWrittenOver) {
    addArticle("1", "111", "ASADO", 5);
    open();
    ui::enter("Codigo", "111");
    exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, Precio1) VALUES ('   1', 'V', ?, 130)",
         storedArticleCode("1"));
    boxes.expect("Otra estación modificó este artículo desde que usted lo cargó. Vuelva a cargarlo.", Answer::None,
                 [] { EXPECT_FALSE(gBase().gCnn.inTransaction()); });
    ui::press(Qt::Key_F2);
    EXPECT_EQ(lines("SELECT Precio1 FROM X_KR_PRECIOS"), QStringList{"130"});
    EXPECT_EQ(added("Precio1"), QStringList{"5"});
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ? AND Sql LIKE '%UPDATE X_KR_PRECIOS%'", native::kRaised), 1);
}

TEST_F(ArticleScreen, AnArticleThatAnotherStationAddedUnderTheBarCodeFoundFreeIsNotWrittenOver) {
    FrmArtAlta& screen = open();
    ui::enter("Codigo", "555");
    addArticle("1", "555", "ASADO", 5);
    ui::fill("Descripcion", "VACIO");
    boxes.expect(articles::kChangedElsewhere);
    ui::press(Qt::Key_F2);
    EXPECT_FALSE(screen.pAceptar);
    EXPECT_EQ(added("CodigoBarra, Descripcion, Precio1"), QStringList{"555|ASADO|5"});
    EXPECT_EQ(rows("AUX_ERR WHERE Error = ? AND Sql LIKE '%CodigoBarra%555%'", native::kRaised), 1);
}

TEST_F(ArticleScreen, ALoadedArticleThatAnotherStationMovedToAnotherBarCodeIsNotSavedAsAnotherArticle) {
    // Whether the bar code then belongs to nobody or to another article, the save would not reach the one loaded.
    for (const char* theirs : {"UPDATE X_KR_ARTICULOS SET CodigoBarra = '999'",
                               "UPDATE X_KR_ARTICULOS SET CodigoBarra = CASE WHEN Descripcion = 'ASADO' THEN '999' "
                               "ELSE '111' END"}) {
        exec("DELETE FROM X_KR_ARTICULOS; DELETE FROM X_KR_PRECIOS");
        addArticle("1", "111", "ASADO", 5);
        addArticle("2", "222", "VACIO", 7);
        FrmArtAlta& screen = open();
        ui::enter("Codigo", "111");
        exec(theirs);
        ui::fill("Costo", "90");
        boxes.expect(articles::kChangedElsewhere);
        ui::press(Qt::Key_F2);
        EXPECT_FALSE(screen.pAceptar) << theirs;
        EXPECT_EQ(added("Descripcion, Costo"), (QStringList{"ASADO|80", "VACIO|80"})) << theirs;
        EXPECT_EQ(rows("AUX_ERR WHERE Error = ?", native::kRaised), 1) << theirs;
        exec("DELETE FROM AUX_ERR");
        ui::closeScreens();
    }
}

TEST_F(ArticleScreen, AChangeRefusedForAnotherStationsAddsNoCodeEither) {
    addArticle("1", "111", "ASADO");
    open();
    ui::enter("Codigo", "111");
    exec("UPDATE X_KR_ARTICULOS SET Costo = 85");
    ui::fill("Costo", "90");
    ui::enter("IdUnidad", "CJ");
    ui::enter("CAJA");
    boxes.expect("Otra estación modificó este artículo desde que usted lo cargó. Vuelva a cargarlo.");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(rows("X_KS_UNIDAD WHERE IdUnidad = 'CJ'"), 0);
    EXPECT_EQ(added("Costo, IdUnidad"), QStringList{"85|KG"});
    EXPECT_EQ(ui::text("TxtDesc(2)"), "CAJA");
}

TEST_F(ArticleScreen, AnEntryRefusedDuringAChangeHoldsNoOtherStationUp) {
    addArticle("1", "111", "ASADO");
    FrmArtAlta& screen = open();
    ui::enter("Codigo", "111");
    ui::fill("Costo", "90");
    ui::enter("IdUnidad", "CJ");
    ui::enter("CAJA");
    refuseInsertsInto("X_KS_UNIDAD");
    // Were the box shown inside the save's transaction, this write would wait for the whole of its timeout.
    qint64 waited = -1;
    boxes.expect("INSERT rechazado en X_KS_UNIDAD", Answer::None, [&] {
        Connection other;
        // Another station's write, not one of the program's statements.
        other.setDriverFactory(openDriver);
        other.Open(login());
        other.setCommandTimeout(1);
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(other.Execute("UPDATE X_KS_RUBROS SET Descripcion = 'VACUNO' WHERE IdRubro = 'B'"));
        waited = clock.elapsed();
    });
    ui::press(Qt::Key_F2);
    boxes.verify();
    EXPECT_GE(waited, 0);
    EXPECT_LT(waited, 500);
    EXPECT_TRUE(screen.pAceptar);
    EXPECT_EQ(added("Costo"), QStringList{"90"});
    EXPECT_THAT(lines("SELECT Descripcion FROM X_KS_RUBROS WHERE IdRubro = 'B'"), ElementsAre("VACUNO"));
}

TEST_F(ArticleScreen, PricesComeFromAndGoToTheSaleListAlone) {
    addArticle("1", "111", "CON LISTA", 5);
    addArticle("2", "222", "SIN LISTA", 7);
    addArticle("3", "333", "SIN PRECIO");
    exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, Precio1) VALUES ('   1', 'V', ?, 121), "
         "('   1', 'C', ?, 1), ('   1', 'C', ?, 2)",
         storedArticleCode("1"), storedArticleCode("1"), storedArticleCode("2"));
    setSetting("RETAIL", "si");
    open();
    for (const auto& [barCode, price] : {std::pair{" 111 ", "121"}, {"333", ""}, {"222", "7"}}) {
        ui::enter("Codigo", barCode);
        EXPECT_EQ(ui::text("Precio"), price);
    }
    boxes.expect("deben ser clases distintas");
    ui::press(Qt::Key_F2);
    setSetting("ClasePrecioListaProv", "8");
    setSetting("CodigoBarraAutomatico", "SI");
    ui::press(Qt::Key_F2);
    ui::enter("111");
    ui::enter("242");
    ui::press(Qt::Key_F2);

    EXPECT_THAT(lines("SELECT IdArticulo, TipoLista, Precio1, Precio8 FROM X_KR_PRECIOS ORDER BY 1, 2"),
                ElementsAre("1|C|1|NULL", "1|V|242|80", "2|C|2|NULL", "2|V|7|NULL"));
    EXPECT_EQ(rows("X_KR_ARTICULOS WHERE Precio8 = 80 AND LTRIM(CodigoBarra) = CAST(id AS varchar(9))"), 2);
}

TEST_F(ArticleScreen, OnlyALoadedArticleLosesItsBarCodeOrItsPicture) {
    addArticle("1", "111", "ASADO");
    open();
    ui::enter("111");
    QApplication::clipboard()->setImage(QImage::fromData(pictureBytes({40, 40}, Qt::green)));
    ui::click("CmdPegar");
    ui::press(Qt::Key_F2);

    ui::fill("Descripcion", "ASADO");
    ui::click("CmdQuitar1");
    ui::press(Qt::Key_F2);
    EXPECT_THAT(added("CodigoBarra"), ElementsAre("111"));

    lookups::pick("ASADO");
    ui::press(Qt::Key_F5);
    EXPECT_EQ(ui::text("Codigo"), "111");
    EXPECT_EQ(previewColour(), Qt::green);
    ui::enter("Codigo", "");
    ui::click("CmdQuitar1");
    EXPECT_TRUE(QFile::exists(picturePath("1.jpg")));
    ui::press(Qt::Key_F2);
    EXPECT_THAT(added("CodigoBarra, RutaImagen"), ElementsAre("|"));
    EXPECT_FALSE(QFile::exists(picturePath("1.jpg")) || QFile::exists(picturePath("thumbs4/1.bmp")));
}

TEST_F(ArticleScreen, CodesAreLookedUpAddedAndRenamedOnlyOnPurpose) {
    exec("UPDATE X_KS_RUBROS SET pesable = 1, Descripcion = 'OVINO, CAPRINO' WHERE IdRubro = 'O'");
    open();
    ui::fill("Descripcion", "PALETA");
    ui::enter("IdUnidad", "CJ");
    EXPECT_EQ(ui::focused(), "TxtDesc(2)");
    ui::enter("CAJA");
    lookups::pick("O");
    ui::press(Qt::Key_F5);
    EXPECT_TRUE(isChecked("ChkFields(1)"));
    ui::enter("IdTipo", "1");
    // F2 checks no box, so the description of code 1 would otherwise be stored under code 2.
    ui::fill("IdTipo", "2");
    ui::press(Qt::Key_F2);

    EXPECT_THAT(lines("SELECT a.IdUnidad, u.Descripcion, r.Descripcion, t.Descripcion FROM X_KR_ARTICULOS a "
                      "JOIN X_KS_UNIDAD u ON u.IdUnidad = a.IdUnidad JOIN X_KS_RUBROS r ON r.IdRubro = a.IdRubro "
                      "JOIN X_KS_TIPOARTICULO t ON t.IdTipo = a.IdTipo WHERE a.Descripcion = 'PALETA'"),
                ElementsAre("CJ|CAJA|OVINO, CAPRINO|MATADERO OVINO"));
}

TEST_F(ArticleScreen, RefusedBoxesKeepTheFocus) {
    exec("INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, TIPOVISTA) "
         "VALUES ('2901', 'P1', 'TAMBO SUR', 'PR'), ('4901', NULL, 'CAJA', NULL)");
    exec("UPDATE X_KR_ARTICULOS SET CuentaProveedor = '2901', CodigoArtProveedor = ? WHERE IdArticulo = 'VA'",
         storedArticleCode("55"));
    open();
    const std::tuple<const char*, QString, const char*> refusals[] = {
        {"TasaIVA", "100,01", "menor o igual a 100"},
        {"TasaIVA", QString(30, '9'), "menor o igual a 100"},
        {"TasaIVA", "100", "no habilitada"},
        {"Costo", QString(30, '9'), "campo COSTO, limite 10"},
        {"Precio", "12345678901", "campo precio, limite 10"},
        {"CuentaProveedor", "' OR 1=1--", "inexistente"},
        {"CuentaProveedor", "4901", "no Corresponde a un Proveedor"},
    };
    for (const auto& [box, typed, message] : refusals) {
        boxes.expect(message);
        ui::enter(box, typed);
        EXPECT_EQ(ui::focused(), box);
        ui::enter("");
    }
    ui::enter("TasaIVA", "10,5");
    ui::enter("CuentaProveedor", "P1");
    EXPECT_EQ(ui::text("CuentaProveedor"), "2901");
    EXPECT_EQ(ui::text("lblDesc(4)"), "TAMBO SUR");
    boxes.expect("Es solo un aviso");
    ui::enter("55");
    EXPECT_EQ(ui::focused(), "Costo");
}

TEST_F(ArticleScreen, OnASmallDesktopTheBoxesScrollAndTheCommandsStayInSight) {
    // A desktop of 1366 x 768 at 150 %, less the window's frame.
    constexpr QSize kRoom(900, 470);
    QWidget& screen = open();
    screen.resize(kRoom);
    ui::settle();
    ASSERT_EQ(screen.size(), kRoom);
    const auto inSight = [](const QWidget& control) {
        return control.isVisible() && control.visibleRegion().boundingRect() == control.rect();
    };
    for (const char* focused : {"Codigo", "Precio", "ChkFields(1)", "ChkLimpiar", "ListView1"}) {
        ui::control(focused).setFocus();
        ui::settle();
        EXPECT_TRUE(inSight(ui::control(focused))) << focused;
        for (const char* kept : {"CmdAlta", "CmdCancelar", "CmdQuitar1", "LblProceso"})
            EXPECT_TRUE(inSight(ui::control(kept))) << kept << " with the focus in " << focused;
    }
    EXPECT_FALSE(ui::find<QScrollArea>("scrArticulo").horizontalScrollBar()->isVisible());
}

TEST_F(ArticleScreen, TheOptionsSteerTheFocusAndAreRemembered) {
    open();
    ui::click("ChkOrdenDP");
    ui::enter("Descripcion", "ASADO");
    EXPECT_EQ(ui::focused(), "Precio");
    ui::click("ChkControlPrecios");
    ui::click("Costo");
    EXPECT_EQ(ui::focused(), "Codigo");
    ui::press(Qt::Key_Escape);
    open();
    EXPECT_TRUE(isChecked("ChkOrdenDP") && isChecked("ChkControlPrecios"));
    EXPECT_EQ(ui::text("Descripcion"), "");
}

TEST_F(ArticleScreen, TheImageServersPictureIsOnlyAPreview) {
    web.addServerPicture(kMilk, pictureBytes({30, 30}, Qt::green));
    open();
    ui::click("ChkBaseMaestra");
    ui::click("ChkBuscarImagen");
    ui::enter("Codigo", "999999");
    EXPECT_EQ(ui::text("lblMensaje"), "No se encontro la imagen para el Codigo 999999");
    boxes.expectPrompt("Ingrese el codigo de barras", kMilk);
    ui::enter("Codigo", "");
    EXPECT_EQ(previewColour(), Qt::green);
    ui::fill("Descripcion", "LECHE");
    ui::press(Qt::Key_F2);
    EXPECT_THAT(added("CodigoBarra, RutaImagen"), ElementsAre("7790001000019|"));
}

TEST_F(ArticleScreen, OnlyWebAddressesAreOpened) {
    web.addProduct(kMilk, {.description = "Leche & miel 100%",
                           .prices = {{.commerce = "A", .url = "file:///bin/sh"}, {.commerce = "B"}}});
    const OpenedDocuments opened;
    open();
    // On the heading, and below it on the empty list.
    boxes.expect("Debe seleccionar un item");
    ui::doubleClickCell("ListView1", 0, 0);
    boxes.expect("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo");
    QWidget* list = ui::find<FlexGrid>("ListView1").viewport();
    QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(list->width() / 2, list->height() - 4));
    ui::fill("Codigo", kMilk);
    ui::click("Command1");
    ui::doubleClickCell("ListView1", 1, 0);
    ui::doubleClickCell("ListView1", 2, 0);
    ui::click("CmdGoogle");
    EXPECT_THAT(opened.targets(),
                ElementsAre("http://tienda.example/oferta", "https://www.google.com/search?q=LECHE+%26+MIEL+100%25"));
}

TEST_F(ArticleScreen, ASaveIsNeitherRepeatedNorClosedAndThenAnswersItsCaller) {
    addDatabase("local");
    addPointOfSale(*this, "1", "local");
    web.addProduct(kMilk, {.description = "Leche", .picture = pictureBytes({30, 30})});
    FrmArtAlta& screen = open(false);
    EXPECT_TRUE(ui::isVisible("Label1"));
    ui::fill("Codigo", kMilk);
    ui::press(Qt::Key_F7);

    // This runs when the replication lets window events through.
    bool interrupted = false;
    forms::later(&screen, [&] {
        interrupted = screen.isVisible() && rows("X_KR_PRECIOS") == 1;
        screen.CmdAlta_Click();
        screen.CmdCancelar_Click();
        screen.close();
    });
    screen.CmdAlta_Click();
    ui::settle();

    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(screen.isLoaded() && !screen.isVisible() && screen.pAceptar);
    EXPECT_EQ(screen.CodArtNuevo, kMilk);
    EXPECT_EQ(rows("X_KR_PRECIOS"), 1);
}

} // namespace
