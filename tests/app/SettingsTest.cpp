#include "app/AccountPlan.h"
#include "app/BusinessUnit.h"
#include "app/ServerClock.h"
#include "platform/forms/Look.h"
#include "support/PlantTest.h"

using testing::ElementsAre;

using Settings = PlantTest;

TEST_F(Settings, AMissingOneIsABlankAndAClosedConnectionNothing) {
    EXPECT_EQ(Cfg("NoExiste"), " ");
    EXPECT_EQ(Cfg("theme"), "1");
    EXPECT_EQ(CfgTP("TimeOut"), "");
    EXPECT_FALSE(GrabaCfgTP("TimeOut", 5));
    gBase().close();
    EXPECT_EQ(Cfg("PIVA"), "");
}

TEST_F(Settings, WritingAgainKeepsOneRowAndItsAuxiliaryValue) {
    const auto stored = [&] {
        return lines("SELECT CLAVE, VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE LIKE '%Firma%'");
    };
    EXPECT_TRUE(GrabaDfg("Firma'", 12, {.ValorAux = " lista "}));
    EXPECT_TRUE(GrabaDfg(" firma' ", " D'Elía "));
    EXPECT_THAT(stored(), ElementsAre("FIRMA'|D'Elía|lista"));
    EXPECT_EQ(Cfg(" Firma'"), "D'Elía");
    EXPECT_EQ(readSetting("Firma'").ValorAux, "lista");

    for (int time = 0; time < 2; ++time) {
        GrabaDfg("Firma'", "", {.Borrar = true});
        EXPECT_THAT(stored(), ElementsAre());
    }
    refuseInsertsInto("TA_CONFIGURACION");
    EXPECT_FALSE(GrabaDfg("Firma", "x"));
}

TEST_F(Settings, OnlyTheDataGroupMatchesByKeyAlone) {
    GrabaDfg("Puerto", "a", {.Grupo = "A"});
    EXPECT_EQ(Cfg("Puerto"), "a");
    EXPECT_EQ(Cfg("Puerto", "B"), " ");

    GrabaDfg("Puerto", "b", {.Grupo = "B"});
    GrabaDfg("Puerto", "datos");
    EXPECT_EQ(rows("TA_CONFIGURACION WHERE CLAVE = 'Puerto'"), 2);
    EXPECT_EQ(rows("TA_CONFIGURACION WHERE CLAVE = 'Puerto' AND VALOR = 'datos'"), 1);
}

TEST_F(Settings, ReadTogetherTheyAreWhatEachReadsAloneUntilTheReadEnds) {
    GrabaDfg("Puerto", "grupo a", {.ValorAux = "a", .Grupo = "A"});
    exec("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, valoraux) VALUES ('B', 'PUERTO', 'segunda', 'b')");
    GrabaDfg("Firma'", " D'Elía ", {.ValorAux = "lista", .Recortar = false});
    constexpr const char* kKeys[] = {"puerto", "Firma'", "NoExiste", "Theme"};
    const auto each = [&] {
        QStringList read;
        for (const char* key : kKeys)
            read += readSetting(key).Valor + '|' + readSetting(key).ValorAux;
        return read;
    };
    const QStringList alone = each();
    ASSERT_THAT(alone, ElementsAre("grupo a|a", " D'Elía |lista", " |", "1|"));
    {
        const SettingsRead together(kKeys);
        exec("UPDATE TA_CONFIGURACION SET VALOR = 'otra estación'");
        EXPECT_EQ(each(), alone);
        EXPECT_EQ(Cfg("Puerto", "A"), "otra estación");
        EXPECT_EQ(Cfg("PUERTO"), "otra estación");
    }
    EXPECT_EQ(Cfg("puerto"), "otra estación");
}

TEST_F(Settings, EverySpellingOfAKeyReadTogetherFindsItsRow) {
    GrabaDfg("Calle", "la calle");
    constexpr const char* kKeys[] = {"Calle", "CALLE", "calle "};
    const SettingsRead together(kKeys);
    for (const char* key : kKeys)
        EXPECT_EQ(Cfg(key), "la calle") << key;
}

TEST_F(Settings, TheLoadAppliesEachOnesRule) {
    EXPECT_EQ(forms::focusColour(), QColor(Qt::cyan));
    exec("UPDATE TA_USUARIOS SET UNegocio = '   7' WHERE NOMBRE = ?", kAdmin);
    setSetting("MostrarStockenConsultas", " SI");
    setSetting("RazonSocialPorUneg", " si ");
    setSetting("SS_CONFIDENCIALIDAD", "si");
    setSetting("CantidadDecimales", "99999999999999999999");
    setSetting("CONDIVAEMPRESA", "inscripto");
    setSetting("CFondo", 255);

    EXPECT_FALSE(gSettings().gMostrarStockenConsultas);
    EXPECT_TRUE(gSettings().gRazonSocialPorUneg);
    EXPECT_TRUE(gSSConfidencialidad());
    EXPECT_EQ(gSettings().gCantidadDecimales, 0);
    EXPECT_EQ(gSettings().gUnidadNegocio, "   7");
    EXPECT_EQ(gSettings().gCondicionIva, 1);
    EXPECT_EQ(forms::focusColour(), QColor(Qt::red));
}

TEST_F(Settings, VatRatesAreReadAtEachCall) {
    EXPECT_FALSE(EsAlicuotaIvaValida(10.5_kg));
    GrabaDfg("PIVADIF1", "10,5");
    EXPECT_TRUE(EsAlicuotaIvaValida(10.5_kg));
}

TEST_F(Settings, TheOperatingWindowIncludesItsBounds) {
    GrabaDfg("FECHAOPERDESDE", "01/03/2024");
    GrabaDfg("FECHAOPERHASTA", "31/03/2024");
    EXPECT_TRUE(ValidaFechasOperativas({2024, 3, 1}));
    EXPECT_TRUE(ValidaFechasOperativas({2024, 3, 31}));
    EXPECT_FALSE(ValidaFechasOperativas({2024, 2, 29}));
    EXPECT_FALSE(ValidaFechasOperativas({2024, 4, 1}));

    GrabaDfg("FECHAOPERDESDE", "");
    boxes.expect("FECHA DESDE");
    EXPECT_TRUE(ValidaFechasOperativas({1990, 1, 1}));
}

TEST_F(Settings, ChartLevelsEndWhereTheirDigitsAddUp) {
    GrabaDfg("Digitos_SubRubro", "x");
    GrabaDfg("Digitos_Cuenta", "3 cifras");
    EXPECT_EQ(PosicionesPlanCuentas(), (AccountLevels{1, 2, 4, 4, 7, 7}));
}

TEST_F(Settings, AUnitWithoutATaxNumberTradesAsTheCompany) {
    exec("INSERT INTO X_KS_UNIDADNEGOCIO (codigo, razon_social, Cuit, PDV) VALUES "
         "('   2', 'Propia', '30-2', ' 2 '), ('   3', 'Descartada', NULL, '3')");
    for (const auto& [key, value] : {std::pair{"NOMBRE", "Empresa"},
                                     {"CONDIVAEMPRESA", "4"},
                                     {"CALLE", "Sur"},
                                     {"DOMICILIO_UN_2", "Norte 1"},
                                     {"DOMICILIO_UN_3", "Este 1"}})
        GrabaDfg(key, value);
    const auto summary = [](const char* code) {
        const BusinessUnit unit = DatosUnidadNegocio(code);
        return QStringList{unit.RazonSocial, unit.CondicionIva, unit.PuntoDeVenta, unit.Domicilio.trimmed()}.join('|');
    };
    EXPECT_EQ(summary("   2"), "Propia|4|2|Norte 1");
    EXPECT_EQ(summary("3"), "Empresa|4|3|Sur");
    EXPECT_EQ(summary("9"), "Empresa|4||Sur");
    EXPECT_EQ(gSettings().gCondicionIva, 4);

    GrabaDfg("CONDICIONIVA_UN_2", "exento");
    EXPECT_EQ(DatosUnidadNegocio("2").CondicionIva, "exento");
    EXPECT_EQ(gSettings().gCondicionIvaTexto, "exento");
    EXPECT_EQ(gSettings().gCondicionIva, 4);
}

using PaymentAccounts = PlantTest;

TEST_F(PaymentAccounts, AreSoughtByCodeThenByOptionalCode) {
    exec("INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, MedioDePago) VALUES "
         "('91', 'CAJA', ' Caja ', 'ef'), ('92', 'TARJ', 'Tarjeta', 'TJ')");
    EXPECT_TRUE(MedioDePagoCuenta(" CAJA").matches);
    EXPECT_EQ(MedioDePagoCuenta("91").Descripcion, "Caja");
    const PaymentAccount card = MedioDePagoCuenta("CAJA", "92");
    EXPECT_FALSE(card.matches);
    EXPECT_EQ(card.Descripcion, "Tarjeta");

    EXPECT_TRUE(MedioDePagoTarjeta("TARJ").matches);
    EXPECT_FALSE(MedioDePagoTarjeta("92").matches);
}

using ServerClock = PlantTest;

TEST_F(ServerClock, NeverGivesAnUnusableDate) {
    const auto isNow = [](const QDateTime& moment) {
        return moment.time().msec() == 0 && qAbs(moment.secsTo(QDateTime::currentDateTime())) < 60;
    };
    EXPECT_TRUE(isNow(FechaServidor()));

    boxes.tolerateOthers();
    gBase().close();
    EXPECT_TRUE(isNow(FechaServidor()));
}
