#include "packing/PortStore.h"
#include "packing/ScaleProtocol.h"
#include "packing/StationTest.h"

using namespace packing;

namespace {

TEST(ScaleReply, IsOneNumberOfTenthsInItsFrame) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"\002001234\r\n", "123.4"}, {"  123.4\r\n", "123.4"}, {"ST 1234kg", "123.4"}, {"\002-000015\r\n", "-1.5"},
        {"-000015\r\n", "-1.5"},     {"\00200x234\r\n", ""},   {"\00200123x\r\n", ""}, {"\002\3701234\r\n", ""},
        {"  12.34\r\n", ""},         {"34\r\n\0020012", ""},   {"OVERLOAD\r", ""},     {"99999999999999999999", ""}};
    for (const auto& [reply, kilos] : cases) {
        const std::optional<Currency> read = weightOf(reply);
        EXPECT_EQ(read ? read->toString() : "", kilos) << reply.toPercentEncoding().constData();
    }
    EXPECT_EQ(LargoTrama("-0001"), 9);
    EXPECT_EQ(LargoTrama(" -001"), 10);
}

class ScaleLine : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        setSetting("UsaBalanzaMenudencias", "SI");
    }

    void ask(const QByteArray& reply) {
        scale.answerWith(reply);
        const int before = scale.requests();
        ui::click("CMdPesar");
        ASSERT_TRUE(QTest::qWaitFor([&] { return scale.requests() > before; }));
        QTest::qWait(100);
    }

    /// A port that cannot be opened brings its error and the dialog twice.
    void expectFailedOpening() {
        for (const char* error : {"No se pudo abrir el puerto COM1", "cuando el puerto está abierto"}) {
            boxes.expect(error);
            ui::whenShown("frmProps", [] { ui::press(Qt::Key_Escape); });
        }
    }
};

TEST_F(ScaleLine, ASilentOrGarbledScaleLeavesNoWeightBehind) {
    openPrimary();
    EXPECT_TRUE(ui::isVisible("ImgOn"));
    ask("\0020009");
    weigh("12,3");
    ask("\370q1\234~73#\r");
    EXPECT_EQ(ui::text("kilos"), "");
    weigh("-0,5");
    ask({});
    EXPECT_TRUE(kilosBecome(""));

    ui::fill("kilos", "17");
    ask("?????????");
    EXPECT_EQ(ui::text("kilos"), "17");
    EXPECT_EQ(rows("X_KQ_TROPA_EMPAQUE"), 0);
}

TEST_F(ScaleLine, AnUnpluggedScaleIsToldOnceAndTheScreenGoesOn) {
    openPrimary();
    chooseProduct("LOM");
    weigh("12,3");
    boxes.expect("Error o evento desconocido", Answer::Ok);
    scale.unplug();
    ASSERT_TRUE(kilosBecome(""));
    ui::click("CMdPesar");
    QTest::qWait(100);
    ui::enter("kilos", "14");
    EXPECT_EQ(storedBoxes("KG"), QStringList{"14"});

    qputenv("FAENA_COM1", (home() + "/gone").toLocal8Bit());
    expectFailedOpening();
    ui::click("CmdConfig");
    EXPECT_TRUE(ui::isVisible("iMGoFF"));
    expectFailedOpening();
    ui::click("CmdCancelar");
}

TEST_F(ScaleLine, IsReadByItselfAtTheIntervalThatIsStoredOnLeaving) {
    setSetting("UsaBalanzaMenudenciasAutomatica", "SI");
    setSetting("UsaBalanzaMenudenciasSegundo", "0,05");
    scale.load(25);
    openPrimary();
    chooseProduct("LOM");
    EXPECT_TRUE(kilosBecome("25"));
    EXPECT_EQ(rows("X_KQ_TROPA_EMPAQUE"), 0);

    ui::enter("TxtSegundos", "0");
    QTest::qWait(100);
    const int requests = scale.requests();
    QTest::qWait(200);
    EXPECT_EQ(scale.requests(), requests);
    boxes.expect("Maximo 10 segundos");
    ui::enter("TxtSegundos", "11");
    ui::enter("TxtSegundos", "10");
    ui::click("Chkautomatica");
    ui::click("CmdCancelar");
    EXPECT_EQ(Cfg("UsaBalanzaMenudenciasSegundo") + Cfg("UsaBalanzaMenudenciasAutomatica"), "3NO");
}

TEST_F(ScaleLine, TheDialogStoresOnlyWhatThePortHasTaken) {
    SimulatedScale second;
    second.load(9);
    qputenv("FAENA_COM2", second.device().toLocal8Bit());
    qputenv("FAENA_COM3", (home() + "/gone").toLocal8Bit());
    openPrimary();
    ui::click("CmdConfig");
    EXPECT_EQ(ui::text("cboPort") + ui::text("cboSpeed") + ui::text("cboParity"), "COM19600None");
    const auto refused = [&](const char* error) {
        boxes.expect(error);
        ui::click("cmdOK");
        EXPECT_EQ(portSetting("Settings"), "");
    };
    ui::choose("cboStopBits", "1.5");
    refused("9600,N,8,1.5");
    ui::choose("cboStopBits", "2");
    ui::click("optFlow(3)");
    refused("control de flujo");
    ui::click("optFlow(1)");
    ui::choose("cboPort", "COM3");
    refused("COM3");

    ui::choose("cboPort", "COM2");
    ui::choose("cboSpeed", "2400");
    ui::press(Qt::Key_Return);
    EXPECT_EQ(portSetting("Settings") + '|' + portSetting("CommPort") + '|' + portSetting("Handshaking"),
              "2400,N,8,2|2| 1");
    ui::click("CmdConfig");
    ui::click("cmdCancel");
    ui::click("CMdPesar");
    EXPECT_TRUE(kilosBecome("9"));
    ui::click("CmdCancelar");
    qunsetenv("FAENA_COM2");
    qunsetenv("FAENA_COM3");
}

} // namespace
