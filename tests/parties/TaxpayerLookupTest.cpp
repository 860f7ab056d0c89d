#include "app/Connections.h"
#include "parties/FrmCliEventual.h"
#include "parties/Provinces.h"
#include "parties/TaxAuthority.h"
#include "platform/os/Files.h"
#include "support/PlantTest.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace {

const QString kCompany = "<datosGenerales><domicilioFiscal><codPostal> 2300 </codPostal><descripcionProvincia>SANTA FE"
                         "</descripcionProvincia><direccion>RUTA 34 KM 2</direccion><idProvincia>12</idProvincia>"
                         "<localidad>RAFAELA</localidad></domicilioFiscal><estadoClave>ACTIVO</estadoClave>"
                         "<razonSocial>CABAÑA D'ANGELO &amp; HIJOS</razonSocial></datosGenerales>";

QString enrolledIn(int tax) {
    return QString("<datosRegimenGeneral><impuesto><idImpuesto>10</idImpuesto></impuesto>"
                   "<impuesto><idImpuesto>%1</idImpuesto></impuesto></datosRegimenGeneral>")
        .arg(tax);
}

class TaxpayerLookup : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        install(afip.server);
        os::copyFile(afip.server.certificateFile(), home() + "/afip_ca_info.crt");
        setSetting("HostAutenticacionAFIP", afip.host());
        setSetting("HostPadronAFIP", afip.host());
        setSetting("CuitSistemasPredeterminado", "30-11111111-8");
        afip.person = kCompany + enrolledIn(30);
        forms::showScreen<FrmCliEventual>();
        ui::fill("CONTACTO", "DON ANGEL");
        ui::fill("CALLE", "A MANO");
        ui::fill("NUMERO_DOCUMENTO", "20-12345678-6");
    }

    /// Makes `holder`'s certificate and key the plant's.
    void install(const LocalWebServer& holder) {
        os::copyFile(holder.certificateFile(), home() + "/Certificado.crt");
        os::copyFile(holder.keyFile(), home() + "/CPrivada.key");
    }
    static QString shown() {
        QStringList texts;
        for (const char* box : {"NUMERO_DOCUMENTO", "CONTACTO", "FANTASIA", "CALLE", "LOCALIDAD", "CPOSTAL",
                                "PROVINCIA", "IVA", "DOCUMENTOTIPO"})
            texts << ui::text(box).trimmed();
        return texts.join('|');
    }
    static QString described() {
        return ui::text("lblDetalle(0)") + '|' + ui::text("lblDetalle(1)") + '|' + ui::text("lblDetalle(3)");
    }
    /// One box, the same text on the dialog, and nothing typed is lost nor described otherwise.
    void expectFailure(const QString& part) {
        SCOPED_TRACE(part.toStdString());
        const QString before = shown();
        const QString descriptions = described();
        boxes.expect(part);
        ui::press(Qt::Key_F7);
        boxes.verify();
        EXPECT_EQ(ui::text("LblProceso"), boxes.last().text);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(described(), descriptions);
    }

    TaxAuthority afip;
};

TEST_F(TaxpayerLookup, TheRegisterFillsTheBoxesAndTheAccountTakesThem) {
    ui::press(Qt::Key_F7);
    EXPECT_EQ(afip.lastQuery, "30111111118>20123456786");
    EXPECT_EQ(shown(), "20123456786|CABAÑA D'ANGELO & HIJOS|DON ANGEL|RUTA 34 KM 2|RAFAELA|2300|21|1|1");
    EXPECT_EQ(ui::text("lblDetalle(1)") + ui::text("lblDetalle(0)") + ui::text("LblProceso"), "Santa FeCUIT...");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(lines("SELECT RAZON_SOCIAL, NUMERO_DOCUMENTO, PROVINCIA FROM VT_PROVEEDORES"),
              QStringList{"CABAÑA D'ANGELO & HIJOS|20123456786|21"});
}

TEST_F(TaxpayerLookup, AFreshPlantThatAsksOnceHasNoErrorToLog) {
    ui::press(Qt::Key_F7);
    EXPECT_EQ(ui::text("CONTACTO"), "CABAÑA D'ANGELO & HIJOS");
    for (const QString& folder : {home(), qEnvironmentVariable("TEMP")})
        EXPECT_FALSE(QFile::exists(folder + "/TPERR.LOG")) << os::readTextFile(folder + "/TPERR.LOG").toStdString();
}

TEST_F(TaxpayerLookup, TheStatisticsDatabaseSaysOnWhoseBehalfToAsk) {
    addDatabase("estadisticas");
    ConectarEstadisticas();
    ASSERT_TRUE(GrabaCfgTP("CuitSistemas", "27/22222222-8"));
    ui::press(Qt::Key_F7);
    EXPECT_EQ(afip.lastQuery, "27222222228>20123456786");
}

TEST_F(TaxpayerLookup, TheTaxesGiveTheIvaCondition) {
    const QString simplified = "<datosMonotributo><impuesto><idImpuesto>20</idImpuesto></impuesto></datosMonotributo>";
    const std::pair<QString, const char*> cases[] = {
        {enrolledIn(32), "4"}, {simplified, "5"},     {enrolledIn(33) + simplified, "5"},
        {enrolledIn(11), "2"}, {enrolledIn(34), "1"}, {enrolledIn(30) + simplified, "1"},
    };
    for (const auto& [taxes, condition] : cases) {
        afip.person = kCompany + taxes;
        ui::press(Qt::Key_F7);
        EXPECT_EQ(ui::text("IVA"), condition) << taxes.toStdString();
    }
}

TEST_F(TaxpayerLookup, APersonWithoutLocalityGetsThatOfThePostalCode) {
    exec("INSERT INTO TA_CODIGOSPOSTALES (cp, Localidad, idProvincia) VALUES ('1406', 'FLORES', '   0')");
    afip.person = "<datosGenerales><apellido>PAZ</apellido><domicilioFiscal><codPostal>1406</codPostal><idProvincia>0"
                  "</idProvincia></domicilioFiscal><nombre>ANA</nombre></datosGenerales>";
    ui::fill("FANTASIA", "LA ANITA");
    ui::fill("NUMERO_DOCUMENTO", "<a>&.1234");
    ui::click("CmdValidaCuit");
    EXPECT_EQ(afip.lastQuery, "30111111118><a>&1234");
    EXPECT_EQ(shown(), "<a>&1234|PAZ ANA|LA ANITA||FLORES|1406|0|2|1");
}

TEST_F(TaxpayerLookup, ATicketIsKeptEncipheredUntilItExpires) {
    afip.ticketSeconds = -1;
    ui::press(Qt::Key_F7);
    afip.ticketSeconds = 600;
    ui::press(Qt::Key_F7);
    ui::press(Qt::Key_F7);
    EXPECT_EQ(afip.ticketsGranted, 2);

    const QFileInfoList kept = QDir(home()).entryInfoList({"*.ticket"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(os::readFile(kept.first().filePath()).contains(TaxAuthority::kToken));
    os::replaceFile(kept.first().filePath(), "dañado");
    ui::press(Qt::Key_F7);
    EXPECT_EQ(afip.ticketsGranted, 3);
}

TEST_F(TaxpayerLookup, NothingIsSentForAWrongNumberOrAnUnfinishedSetUp) {
    ui::fill("NUMERO_DOCUMENTO", "20-12345678-5");
    ui::press(Qt::Key_F7);
    EXPECT_EQ(ui::text("LblProceso"), "El Cuit Informado no es válido!");
    ui::fill("NUMERO_DOCUMENTO", "20-12345678-6");

    // Each fault is one that is looked for before those that are already there.
    os::replaceFile(home() + "/CPrivada.key", "no es una clave");
    expectFailure("no contiene una clave privada");
    for (const char* setting : {"HostPadronAFIP", "HostAutenticacionAFIP", "CuitSistemasPredeterminado"}) {
        setSetting(setting, "");
        expectFailure(setting);
    }
    setSetting("rutaCertificadoAutCertificanteFE", home() + "/otro.crt");
    expectFailure("del certificado de la autoridad certificante(.crt) es incorrecta");
    QFile::remove(home() + "/CPrivada.key");
    expectFailure("La ruta de la clave privada (.key) informada es incorrecta");
    QFile::remove(home() + "/Certificado.crt");
    expectFailure("La ruta informada del certificado (.crt) es incorrecta");
    EXPECT_TRUE(afip.server.requests().empty());
}

TEST_F(TaxpayerLookup, EachSideRefusesAStranger) {
    const LocalWebServer stranger(LocalWebServer::Scheme::Https);
    os::copyFile(stranger.keyFile(), home() + "/CPrivada.key");
    expectFailure("no corresponde al certificado");
    install(stranger);
    expectFailure("Firma inválida");

    install(afip.server);
    for (const QString& host : {stranger.url().section("//", 1), afip.host().replace("127.0.0.1", "localhost")}) {
        setSetting("HostPadronAFIP", host);
        expectFailure("conexión segura");
    }
    EXPECT_TRUE(stranger.requests().empty());
    EXPECT_EQ(afip.lastQuery, "");
}

TEST_F(TaxpayerLookup, RubbishOrNoServiceGivesOneMessageAndKeepsWhatWasTyped) {
    using Response = LocalWebServer::Response;
    const QByteArray description = QByteArray(TaxAuthority::kRegister) + "?wsdl";
    const Response rubbish[] = {
        {.body = "<html><body>En mantenimiento</body></html>"},
        {.status = 503},
        {.body = QByteArray("<a>").repeated(100'000)},
        {.body = "\xff\xfe<", .fault = LocalWebServer::Fault::CutShort},
        TaxAuthority::envelope("<loginCmsResponse><loginCmsReturn>sin ticket</loginCmsReturn></loginCmsResponse>"),
        TaxAuthority::envelope("<getPersonaResponse/>"),
    };
    for (const QByteArray target : {TaxAuthority::kLogin, description.data(), TaxAuthority::kRegister}) {
        for (const Response& response : rubbish) {
            afip.server.on(target, response);
            if (target == TaxAuthority::kRegister)
                afip.server.on(description, {.body = "<definitions/>"});
            expectFailure("no válida");
        }
        afip.serve();
    }

    afip.person = "<errorConstancia><apellido>PAZ</apellido><error>CUIT cancelada</error></errorConstancia>";
    expectFailure("CUIT cancelada");
    afip.person = kCompany + "<errorRegimenGeneral><error>Falta el domicilio electrónico</error></errorRegimenGeneral>";
    expectFailure("Falta el domicilio electrónico");
    afip.server.stop();
    expectFailure("No se pudo establecer una conexión");
}

TEST_F(TaxpayerLookup, KeysWhileTheRegisterIsSlowAskItOnceAndClosingWaitsForIt) {
    const auto questions = [this] {
        return std::ranges::count_if(afip.server.requests(), [](const LocalWebServer::Request& request) {
            return request.method == "POST" && request.target.startsWith(TaxAuthority::kRegister);
        });
    };
    afip.server.answerDelayMs = 300;
    QTimer::singleShot(50, [] {
        ui::press(Qt::Key_F7);
        ui::type("9");
        ui::press(Qt::Key_F7, Qt::AltModifier);
        ui::press(Qt::Key_F2);
    });
    ui::press(Qt::Key_F7);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(ui::text("CONTACTO"), "CABAÑA D'ANGELO & HIJOS");
    ASSERT_TRUE(ui::isOpen("FrmCliEventual"));

    // Closed while it waits: the answer that comes later finds no screen.
    QTimer::singleShot(50, [] { ui::press(Qt::Key_Escape); });
    ui::press(Qt::Key_F7);
    ui::settle();
    EXPECT_FALSE(ui::isOpen("FrmCliEventual"));
    EXPECT_EQ(questions(), 2);

    // Keys typed before the screen is up wait for it.
    auto* early = new FrmCliEventual;
    early->setAttribute(Qt::WA_DeleteOnClose);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(early, new QKeyEvent(type, Qt::Key_F7, Qt::NoModifier));
    ui::whenShown("FrmCliEventual", [] {
        ui::settle();
        EXPECT_EQ(ui::text("LblProceso"), "El Cuit Informado no es válido!");
        ui::press(Qt::Key_Escape);
    });
    early->askFor("20-12345678-0");
    EXPECT_EQ(questions(), 2);
}

using RegisterProvince = PlantTest;

TEST_F(RegisterProvince, BecomesThePlantsOwnCode) {
    exec("UPDATE TA_ESTADOS SET CODIGO = '  04' WHERE CODIGO = '   4'; DELETE FROM TA_ESTADOS WHERE CODIGO = '   9'; "
         "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  99', 'Exterior')");
    const std::pair<const char*, const char*> cases[] = {
        {"5", "2"}, {"ENTRE RIOS", "2"}, {"3", "04"}, {"CORDOBA", "04"},  {"EXTERIOR", "99"},
        {"15", ""}, {"6", ""},           {"", ""},    {"' OR 1=1--", ""},
    };
    for (const auto& [given, code] : cases)
        EXPECT_EQ(CodProvincia(given), code) << given;
}

} // namespace
