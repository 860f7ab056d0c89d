#include "WebServices.h"
#include "articles/images/Pictures.h"
#include "articles/web/ArticleService.h"
#include "articles/web/ImageServer.h"
#include "articles/web/WebCache.h"
#include "articles/web/WebRequest.h"
#include "platform/os/Files.h"
#include "support/PlantTest.h"

#include <QDir>
#include <QScopeGuard>

namespace {

class WebClients : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        web.install();
    }

    static ProductService service() { return ProductService::configured(); }

    static QString pictureOf(const QString& barCode, PictureUse use = PictureUse::NewArticle) {
        return cachedProductPicture(service(), barCode, service().GetProductInfo(barCode).product.value(), use).file;
    }

    WebServices web;
};

/// The number of the error that `step` throws; 0 for none.
int failureOf(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (const Error& error) {
        return error.number();
    }
}

TEST_F(WebClients, ReadsAProductWithItsPrices) {
    web.addProduct("779", {.description = "Azúcar común",
                           .brand = "La Dulce",
                           .unit = "kg",
                           .prices = {{.commerce = "Norte", .currentPrice = 1234.5, .availableQuantity = 12},
                                      {.commerce = "Sur", .isAvailable = false}}});
    const ProductReply reply = service().GetProductInfo("779");
    ASSERT_TRUE(reply.product) << reply.ErrMessage.toStdString();
    EXPECT_EQ(reply.product->Description, "Azúcar común");
    EXPECT_EQ(reply.product->DescriptionBrand, "La Dulce");
    EXPECT_EQ(reply.product->DescriptionUnitOfMeasurement, "kg");
    const auto& prices = reply.product->PreciosReferencia;
    ASSERT_EQ(prices.size(), 2U);
    EXPECT_EQ(prices[0].priceDate, QDate(2025, 3, 7));
    EXPECT_EQ(prices[0].currentPrice, Currency::fromDouble(1234.5));
    EXPECT_EQ(prices[0].availableQuantity, 12);
    EXPECT_TRUE(prices[0].isAvailable);
    EXPECT_EQ(prices[1].commerce, "Sur");
    EXPECT_FALSE(prices[1].isAvailable);
}

TEST_F(WebClients, EveryFailureIsATextWithoutTheKey) {
    const std::pair<LocalWebServer::Response, QString> cases[] = {
        {{.status = 404}, "HTTP Status = 404"},
        {{.body = R"({"error":{"message":"barcode not found"}})"}, "No se ha encontrado el CODIGO de BARRAS"},
        {{.body = R"({"error":{"message":"Sin cupo"}})"}, "Sin cupo"},
        {{.body = R"({"error":{"message":" "}})"}, R"({"error":{"message":" "}})"},
        {{.body = R"({ "data":{"prices":[]}})"}, R"({ "data")"},
        {{.body = R"(<p>{"data":1})"}, "Error parsing JSON"},
        {{.body = R"({"data":{"prices":[],"n":1e29,"description":"Otro"}})"}, "Error parsing JSON"},
        {{.body = R"({"data":{"description":"x"}})"}, "La respuesta del servicio no trae un valor válido en \"prices"},
        {{.body = R"({"data":{"description":null,"prices":[]}})"}, "La respuesta del servicio"},
        {{.body = R"({"data":{"prices":[{"priceDate":"2025-02-30"}]}})"}, "La respuesta del servicio"},
        {{.body = "mal ?ApiKey=cl+ave/secreta== y cl%2bave%2fsecreta%3d%3d."}, "mal ?ApiKey=*** y ***."},
        {{.body = "basura", .fault = LocalWebServer::Fault::CutShort}, "El servidor"},
        {{.body = R"({"data":{"prices":[)" + QByteArray(1 << 20, ' ') + "]}}"},
         "La respuesta del servidor 127.0.0.1 es demasiado grande: pasa de 1 MB"},
        {{.body = brokenGzip(), .headers = {{"Content-Encoding", "gzip"}}},
         "La respuesta del servidor 127.0.0.1 no se pudo"}};
    for (const auto& [response, message] : cases) {
        web.server.on("/api", response);
        const ProductReply reply = service().GetProductInfo("779");
        EXPECT_FALSE(reply.product) << response.body.toStdString();
        EXPECT_EQ(reply.ErrMessage.left(message.size()), message);
    }
}

TEST_F(WebClients, APictureThatIsTooLargeOrDoesNotDecodeIsNotSaved) {
    const QString file = home() + "/bajado";
    const std::pair<LocalWebServer::Response, QString> cases[] = {
        {{.body = QByteArray((8 << 20) + 1, 'x')},
         "La respuesta del servidor 127.0.0.1 es demasiado grande: pasa de 8 MB"},
        {{.body = brokenGzip(), .headers = {{"Content-Encoding", "gzip"}}},
         "La respuesta del servidor 127.0.0.1 no se pudo descomprimir"},
        {{.body = "<html>Sin imagen</html>", .contentType = "image/jpeg"}, "La imagen no es válida"},
        {{.body = pictureBytes({9, 9}).left(40)}, "La imagen no es válida"},
    };
    for (const auto& [response, message] : cases) {
        web.server.on("/api/v1/", response);
        EXPECT_EQ(service().DownloadProductImage("779", file).ErrMessage, message);
        EXPECT_EQ(service().DownloadCommerceFavIcon("Norte", file).ErrMessage, message);
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(WebClients, NamesCannotChangeARequest) {
    const QString file = home() + "/bajado";
    service().GetProductInfo("7/9?a=#%41 +");
    EXPECT_EQ(service().DownloadProductImage("7&9", file).ErrMessage, "HTTP Status: 404");
    EXPECT_TRUE(service().DownloadCommerceFavIcon("Día/100% ?", file));
    EXPECT_FALSE(service().GetProductInfo("..").product);
    EXPECT_EQ(service().GetProductInfo(QString(2049, '7')).ErrMessage, "URL parameter too long");
    askArticleService(articleServicePrefix(), " 7#9 ");
    downloadBarCodePicture("../7?");
    EXPECT_EQ(web.requestsFor("/"),
              (QStringList{"/api/v1/ProductInfo/7%2F9%3Fa%3D%23%2541%20%2B?ApiKey=cl+ave/secreta==",
                           "/api/v1/ProductImage/7%269?ApiKey=cl+ave/secreta==&format=JPG",
                           "/api/v1/CommerceFavIcon/D%C3%ADa%2F100%25%20%3F?ApiKey=cl%2Bave/secreta==&format=ICO",
                           "/articulos/7%239", "/UPC/..%2F7%3F.png"}));

    EXPECT_EQ(URLEncode("a+b ñ", UrlBlank::Plus), "a%2Bb+%C3%B1");
    EXPECT_EQ(URLDecode("a%2Bb+%C3%B1", UrlBlank::Plus), "a+b ñ");
}

TEST_F(WebClients, PicturesAreFetchedOnceAndStayInTheirFolder) {
    const QByteArray picture = pictureBytes({9, 9});
    web.addProduct("1", {.description = "A", .imageName = "yerba.v2.png", .picture = picture});
    web.addProduct("2", {.description = "B", .picture = picture});
    web.addProduct("3", {.description = "C", .imageName = "a/../../b.png", .picture = picture});
    web.addProduct("4", {.description = "D", .imageName = "falta.png"});
    const QString temp = home() + "/.temp/";

    setSetting("PRODUCTINFO_CACHE_IMAGE_DIRECTORY", home() + "/cache");
    EXPECT_EQ(pictureOf("1"), temp + "yerba.jpg");
    EXPECT_EQ(os::readFile(pictureOf("1")), picture);
    EXPECT_EQ(web.requestsFor("/api/v1/ProductImage").size(), 1);

    QDir(home()).mkdir("cache");
    EXPECT_EQ(pictureOf("2"), home() + "/cache/2.jpg");
    EXPECT_EQ(pictureOf("3", PictureUse::Reference), temp + "a_.._.._b.png");
    EXPECT_EQ(pictureOf("4"), "");
}

TEST_F(WebClients, IconsAreFetchedOnceAndASlowServiceIsNotAskedForEachShop) {
    const auto iconsOf = [](const QStringList& shops) {
        ProductInfo product;
        for (const QString& shop : shops)
            product.PreciosReferencia.emplace_back().commerce = shop;
        return cachedShopIcons(service(), product);
    };
    const QString file = iconsOf({"../Norte", "../Norte"}).value("../Norte");
    EXPECT_EQ(file, home() + "/.temp/.._Nortefav-icon.ico");
    EXPECT_EQ(loadPicture(file).size(), QSize(16, 16));

    web.fallSilent();
    EXPECT_EQ(iconsOf({"A", "B", "../Norte", "C"}).keys(), QStringList{"../Norte"});
    EXPECT_LE(web.requestsFor("/").size(), 2);
}

// In a temporary folder that every account may write, what another one put at a picture's or an icon's name is no
// picture that this station downloaded: it is fetched again, and the name is refused.
TEST_F(WebClients, ALinkInASharedTemporaryFolderIsNoKeptPicture) {
    const QString shared = home() + "/Temp";
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::Permissions(0x7777)));
    const QByteArray previous = qgetenv("Temp");
    qputenv("Temp", shared.toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("Temp", previous); });
    const QString mine = home() + "/mia.png";
    os::replaceFile(mine, pictureBytes({5, 5}, Qt::blue));
    ASSERT_TRUE(QFile::link(mine, shared + "/779.jpg"));
    ASSERT_TRUE(QFile::link(mine, shared + "/Nortefav-icon.ico"));
    web.addProduct("779", {.description = "A", .picture = pictureBytes({9, 9})});

    const CachedPicture cached =
        cachedProductPicture(service(), "779", *service().GetProductInfo("779").product, PictureUse::NewArticle);
    EXPECT_EQ(cached.file, QString());
    EXPECT_TRUE(cached.ErrMessage.contains("otros usuarios pueden escribir")) << cached.ErrMessage.toStdString();
    ProductInfo product;
    product.PreciosReferencia.emplace_back().commerce = "Norte";
    EXPECT_TRUE(cachedShopIcons(service(), product).isEmpty());
    EXPECT_EQ(web.requestsFor("/api/v1/ProductImage").size(), 1);
    EXPECT_EQ(os::readFile(mine), pictureBytes({5, 5}, Qt::blue));
}

TEST_F(WebClients, OlderServiceTellsItsOutcomesApart) {
    using Status = MasterArticle::Status;
    const auto ask = [](const QString& code) { return askArticleService(articleServicePrefix(), code); };
    web.addArticle("1", "Yerba [1kg]", "Almacén", "Litoral", "Paquete");
    web.server.on("/articulos/2", {.status = 500, .body = "[ ]\r\n"});
    web.server.on("/articulos/3", {.body = "<html>Error</html>"});

    const MasterArticle found = ask("1");
    EXPECT_EQ(found.status, Status::Found);
    EXPECT_EQ((QStringList{found.descripcion, found.descRubro, found.descMarca, found.descUnidad}),
              (QStringList{"Yerba 1kg", "Almacén", "Litoral", "Paquete"}));
    EXPECT_EQ(ask("2").status, Status::NoInformation);
    EXPECT_EQ(ask("9").status, Status::Unknown);
    EXPECT_EQ(failureOf([&] { ask("3"); }), os::http::kInvalidReply);
    web.server.stop();
    EXPECT_EQ(failureOf([&] { ask("1"); }), os::http::kCannotConnect);
}

TEST_F(WebClients, ImageServerGivesAPictureOrNothing) {
    web.addServerPicture("1", pictureBytes({30, 20}));
    web.addServerPicture("2", "<html>");
    EXPECT_EQ(downloadBarCodePicture("1").size(), QSize(30, 20));
    EXPECT_EQ(failureOf([] { downloadBarCodePicture("2"); }), errors::kInvalidPicture);
    EXPECT_TRUE(downloadBarCodePicture("3").isNull());
    web.fallSilent();
    EXPECT_TRUE(downloadBarCodePicture("1").isNull());
}

} // namespace
