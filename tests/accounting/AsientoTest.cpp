#include "accounting/Lbc_Asiento.h"
#include "platform/forms/Dll_Display.h"
#include "support/PlantTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using testing::ElementsAre;

TEST(EntryNumbers, AreWrittenAndTakenApart) {
    EXPECT_EQ(Lbc_Asiento::FormatDisplayNroAsiento(45, {2024, 3, 15}), "03-0000045");
    EXPECT_EQ(Lbc_Asiento::FormatDisplayNroAsiento(12345678, {2024, 12, 1}), "12-12345678");
    EXPECT_EQ(Lbc_Asiento::FormatNroAsiento("03-0000045"), "45");
    EXPECT_EQ(Lbc_Asiento::FMTNroAsiento("0345"), "03-0000045");
    EXPECT_EQ(Lbc_Asiento::FMTNroAsiento("3-45"), "34-0000005");
    EXPECT_EQ(Lbc_Asiento::FMTNroAsiento("0-3"), "0-3");
    EXPECT_EQ(Lbc_Asiento::joinedEntryNumber("03/0000045", "/"), 345);
    EXPECT_EQ(Lbc_Asiento::EliminaCarNroAsiento("0045"), "0045");
    EXPECT_THROW(Lbc_Asiento::joinedEntryNumber("x"), Error);
}

TEST(AccountingRules, CheckDigitsAndMonthEnds) {
    EXPECT_EQ(Lbc_Asiento::CalculoDV("123456"), 10);
    EXPECT_EQ(Lbc_Asiento::CalculoDV("1.2.3"), 22);
    EXPECT_EQ(Lbc_Asiento::UltimoDiaMes("2", "2024"), 29);
    EXPECT_EQ(Lbc_Asiento::UltimoDiaMes("13", "2024"), 0);
}

class Ledger : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        setSetting("PERIODO", 2);
        exec("DELETE MV_EJERCICIOS "
             "INSERT MV_EJERCICIOS (PERIODO, [Fecha DESDE], [Fecha Hasta], Cerrado) "
             "VALUES (1, '01/01/2023', '31/12/2023', 1), (2, '01/01/2024', '31/12/2024', 0) "
             "INSERT MA_SUBDIARIOSCOMPROBANTES VALUES ('VT', 'ZZ') "
             "INSERT MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BLOQUEO) "
             "VALUES ('91', 'CAJA', 0, 0), ('92', 'VENTAS D''ORO', 0, 0), ('9', 'RUBRO', 1, 0), ('93', 'VIEJA', 0, 1)");
    }

    /// A line of sub-journal VT in March 2024, on voucher ZZ 0001-00000124A for entry 124.
    void line(int entry, const char* side, const char* account, Currency amount, const char* day = "15/03/2024") {
        exec("INSERT MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, [DEBE-HABER], "
             "Importe, Detalle, TC, SUCURSAL, NUMERO, LETRA, CABCUENTA) "
             "VALUES (2, 3, ?, 'VT', ?, ?, ?, ?, ?, 'ZZ', '0001', ?, 'A', '77')",
             entry, day, account, side, amount, QString(side) + account,
             QString::number(entry).rightJustified(8, u'0'));
    }

    QStringList pairs() {
        return lines("SELECT Usuario, [numero asiento], fecha, Concepto, cuenta_D, importe_D, descripcion_H, importe_H "
                     "FROM AUX_SUBDIARIOS ORDER BY id");
    }

    const Voucher voucher{"ZZ", "0001", "00000124", "A"};
};

TEST_F(Ledger, APeriodTakesEntriesWhenItIsOpenAndTheOneBeforeClosed) {
    Lbc_Asiento asiento;
    EXPECT_TRUE(asiento.ValidaEstadoPeriodoActual().valid);
    EXPECT_TRUE(asiento.EjercicioAnteriorCerrado());
    // The caller's year is read and, when it stands for the current one, written back.
    for (const auto& [given, closed, after] : {std::tuple{"-1", true, "2"}, {"3", false, "3"}, {" 1", true, " 1"}}) {
        QString year = given;
        EXPECT_EQ(asiento.EjercicioAnteriorCerrado(year), closed) << given;
        EXPECT_EQ(year, after);
    }
    EXPECT_EQ(asiento.ValidaEstadoPeriodoActual("1").Mensaje,
              "El Periodo tiene realizado el Cierre de libros contables ");
    EXPECT_EQ(asiento.EjercicioRango().value().FhHasta, QDate(2023, 12, 31));
    EXPECT_TRUE(asiento.ValidaEstadoPeriodoActual("9").valid);
    exec("UPDATE MV_EJERCICIOS SET Cerrado = 0");
    EXPECT_EQ(asiento.ValidaEstadoPeriodoActual("2").Mensaje, "El Periodo anterior (1) no tiene realizado el cierre");
    EXPECT_EQ(asiento.FechaHastaUltimoPeriodo(), QDate(2024, 12, 31));

    exec("DELETE MV_EJERCICIOS");
    EXPECT_TRUE(asiento.ValidaEstadoPeriodoActual().lNoCreado);
    boxes.expect("No se han creado Ejercicios!!!");
    EXPECT_FALSE(asiento.EjercicioRango());
    setSetting("PERIODO", " ");
    EXPECT_THROW(Lbc_Asiento(), Error);
}

TEST_F(Ledger, DatesAreHeldAgainstYearsSummariesAndTheOperatingWindow) {
    const Lbc_Asiento asiento;
    EXPECT_FALSE(asiento.ValidaRangoFechaEjercicio("31/12/2024", "30/12/2025"));
    EXPECT_TRUE(asiento.ValidaRangoFechaEjercicio("01/01/2024", "30/06/2025", 2));
    EXPECT_FALSE(asiento.ValidaRangoFechaEjercicio("01/06/2022", "30/06/2025", 2));

    line(1, "D", "91", 1, "15/03/2024 10:00");
    EXPECT_TRUE(asiento.ExistenMovFueraPeriodo(2, "15/03/2024", "31/12/2024"));
    EXPECT_FALSE(asiento.ExistenMovFueraPeriodo(2, "14/03/2024", "16/03/2024"));

    exec("INSERT MV_CONTROL_AS_RES VALUES (12, 'VT', 2, '01/03/2024', '31/03/2024', 0)");
    EXPECT_FALSE(asiento.ValidaFechaSubdiario("31/03/2024", " VT"));
    EXPECT_TRUE(asiento.ValidaFechaSubdiario("01/04/2024", "VT"));
    EXPECT_FALSE(asiento.AsientoResumenAnulado("VT", "03-0000012"));
    exec("UPDATE MV_CONTROL_AS_RES SET Anulado = 1");
    EXPECT_TRUE(asiento.ValidaFechaSubdiario("31/03/2024", "VT"));
    boxes.expect("ya fue Contrasentado");
    EXPECT_TRUE(asiento.AsientoResumenAnulado("VT", "03-0000012"));
    boxes.expect("no es un número entero");
    EXPECT_FALSE(asiento.AsientoResumenAnulado("VT", "03-1 OR 1=1"));

    setSetting("FECHAOPERHASTA", "31/12/2024");
    QString message;
    bool refused = false;
    Lbc_Asiento::FechaValidada("31/12/2024", message, refused);
    EXPECT_FALSE(refused);
    Lbc_Asiento::FechaValidada("01/01/2025", message, refused);
    EXPECT_TRUE(refused);
    EXPECT_EQ(message, "La fecha ingresada No es una Fecha Operativa posible!");
}

TEST_F(Ledger, FindsEntriesAndTheirNextNumber) {
    const Lbc_Asiento asiento;
    line(124, "D", "91", 1);
    EXPECT_EQ(asiento.ExisteEnMVAsientos(voucher, "77").value()["CUENTA"].toText(), "91");
    EXPECT_FALSE(asiento.ExisteEnMVAsientos(voucher, "78"));
    EXPECT_TRUE(asiento.ExisteEnMVAsientos2(voucher, {9, 3, 124}));
    EXPECT_FALSE(asiento.ExisteEnMVAsientos2(voucher, {9, 3, 124}, "77"));
    EXPECT_EQ(asiento.UltimoNumeroAsiento(3, "VT"), 125);
    EXPECT_EQ(asiento.UltimoNumeroAsiento(3), 1);
    EXPECT_FALSE(asiento.UltimoAjuste());
    exec("UPDATE MV_ASIENTOS SET TIPO_REG = 'ÿRS', EsAjuste = 1, Ajuste_Hasta = '31/03/2024'");
    EXPECT_EQ(asiento.UltimoNumeroAsiento(3), 125);
    EXPECT_EQ(asiento.UltimoAjuste().value().Ajuste_Hasta, "31/03/2024");
}

TEST_F(Ledger, ADuplicateVoucherIsLocatedOrOfferedTheNextFreeNumber) {
    const Lbc_Asiento asiento;
    EXPECT_TRUE(asiento.ValidaComprobante(voucher).valid);
    line(124, "D", "91", 1);
    line(125, "D", "91", 1);
    const auto located = asiento.ValidaComprobante(voucher);
    EXPECT_FALSE(located.valid);
    EXPECT_EQ(located.Mensaje, "Comprobante registrado en el Asiento 3-124\r\n Para el subdiario: VT");
    EXPECT_EQ(located.entry, (EntryKey{2, 3, 124}));

    exec("INSERT TA_COMPROBANTES (CODIGO, ModificaNumeracion) VALUES ('ZZ', 0)");
    for (const Answer second : {Answer::Yes, Answer::No}) {
        boxes.expect("0001-00000125A", Answer::Yes);
        boxes.expect("0001-00000126A", second);
        const auto check = asiento.ValidaComprobante(voucher);
        EXPECT_EQ(check.valid, second == Answer::Yes);
        EXPECT_EQ(check.Numero, check.valid ? "00000126" : "00000124");
    }
}

TEST_F(Ledger, KnowsItsVoucherTypes) {
    const Lbc_Asiento asiento;
    exec("INSERT X_KS_CPTE (CODIGO, TALONARIO, UNEGOCIO, A_SUC_DEFAULT, A_ULTIMO_NRO) "
         "VALUES ('ZZ', 2, '   2', '5', 9), ('ZZ', 1, '   1', '2', 123) "
         "INSERT TA_COMPROBANTES (CODIGO, Letras, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA, B_ULTIMO_NRO, B_NRO_DESDE, "
         "B_NRO_HASTA) VALUES ('ZZ', 'AB', 5, 1, 9, 0, 0, 0)");
    EXPECT_EQ(asiento.DatosComprobante("ZZ", "a", "2").value().suc, "0005");
    EXPECT_EQ(asiento.DatosComprobante("ZZ", "A", "7").value().Nro, "00000123");
    EXPECT_EQ(asiento.DatosComprobante("YY", "A").value().L, "");
    EXPECT_FALSE(asiento.DatosComprobante("ZZ", "D"));
    boxes.expect("DatosComprobante");
    EXPECT_FALSE(asiento.DatosComprobante("ZZ", "BC"));

    EXPECT_TRUE(asiento.ComprobanteEntrada("ZZ"));
    exec("UPDATE TA_COMPROBANTES SET Letras = 'BA'");
    EXPECT_FALSE(asiento.ComprobanteEntrada("ZZ"));
    EXPECT_TRUE(asiento.ValidaSubdiarioTC("VT", "zz "));
    EXPECT_FALSE(asiento.ValidaTCRegistraciones("' OR ''='"));

    for (const auto& [company, customer, letter] :
         {std::tuple{"", "1", "Z"}, {"6", "1", "C"}, {"1", "2", "A"}, {"1", "3", "B"}}) {
        setSetting("CONDIVA", company);
        EXPECT_EQ(Lbc_Asiento::DeterminaLetra(customer), letter);
    }
}

TEST_F(Ledger, ChecksAccountsAndNumbersAssets) {
    const Lbc_Asiento asiento;
    EXPECT_TRUE(asiento.CuentaImputable(" 91 "));
    EXPECT_FALSE(asiento.CuentaImputable("9"));
    EXPECT_TRUE(asiento.ExisteCuentas("9").value().Tipo);
    EXPECT_FALSE(asiento.ExisteCuentas("93"));
    EXPECT_FALSE(asiento.ExisteDatosAdicionales("91"));
    exec("INSERT MA_BIENES VALUES (41) INSERT MA_BIENES_novedades VALUES (41, 6)");
    EXPECT_EQ(asiento.UltimoIDBienDeUso(), "42");
    EXPECT_EQ(asiento.UltimoIDNovedadBienDeUso("41"), "7");
    EXPECT_EQ(asiento.UltimoIDNovedadBienDeUso("40"), "1");
}

TEST_F(Ledger, TheSubJournalPairsDebitsWithCreditsInAccountOrder) {
    line(2, "D", "91", 30.5_kg, "31/03/2024 18:00");
    line(2, "H", "99", 10, "02/04/2024");
    line(2, "H", "92", 20.5_kg, "01/04/2024");
    line(1, "H", "92", 7);
    line(1, "D", "91", 7);
    line(3, "D", "91", 1, "01/04/2024");
    exec("INSERT AUX_SUBDIARIOS (Usuario) VALUES ('otro'), ('admin')");

    QString from = " ";
    EXPECT_TRUE(Lbc_Asiento().GeneraAuxiliarSubdiarios(from, "31/03/2024", "VT"));
    EXPECT_EQ(from, "01/01/1990");
    const QStringList built = pairs();
    EXPECT_THAT(
        built, ElementsAre("otro|NULL|NULL|NULL|NULL|NULL|NULL|NULL", "admin|1|15/03/2024|D91|91|7|VENTAS D'ORO|7",
                           "admin|2|01/04/2024|H92|91|30,5|VENTAS D'ORO|20,5", "admin|2|02/04/2024|H99|NULL|NULL||10"));
    // Each entry's debits and credits add up as in the ledger, whatever its lines' own dates.
    EXPECT_EQ(lines("SELECT [numero asiento], SUM(importe_D), SUM(importe_H) FROM AUX_SUBDIARIOS "
                    "WHERE Usuario = 'admin' GROUP BY [numero asiento] ORDER BY 1"),
              lines("SELECT [NUMERO ASIENTO], SUM(CASE [DEBE-HABER] WHEN 'D' THEN Importe END), "
                    "SUM(CASE [DEBE-HABER] WHEN 'H' THEN Importe END) FROM MV_ASIENTOS "
                    "WHERE [NUMERO ASIENTO] < 3 GROUP BY [NUMERO ASIENTO] ORDER BY 1"));

    refuseInsertsInto("AUX_SUBDIARIOS");
    boxes.expect("GeneraAuxiliarSubdiarios", Answer::Abort);
    EXPECT_FALSE(Lbc_Asiento().GeneraAuxiliarSubdiarios(from, "31/03/2024", "VT"));
    EXPECT_EQ(pairs(), built);
    EXPECT_FALSE(gCartel().isOpen());

    // The box comes once the build is rolled back, so another station may write meanwhile; Retry builds afresh.
    refuseInsertsInto("AUX_SUBDIARIOS");
    boxes.expect("GeneraAuxiliarSubdiarios", Answer::Retry, [&] { allowWritesTo("AUX_SUBDIARIOS"); });
    EXPECT_TRUE(Lbc_Asiento().GeneraAuxiliarSubdiarios(from, "31/03/2024", "VT"));
    EXPECT_EQ(pairs(), built);
}

TEST_F(Ledger, ACancelledSubJournalGoesOnOrKeepsTheEntriesWrittenSoFar) {
    line(1, "D", "91", 7);
    line(2, "D", "91", 8);
    for (const Answer abort : {Answer::No, Answer::Yes}) {
        QTimer cancelAtSecondEntry;
        cancelAtSecondEntry.callOnTimeout([&] {
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                const auto* number = window->findChild<QLabel*>("LblCtrol(1)");
                if (number && number->text() == "0003-0000002") {
                    window->findChild<QPushButton*>("CmdDisplayCancelar")->click();
                    cancelAtSecondEntry.stop();
                }
            }
        });
        cancelAtSecondEntry.start();
        boxes.expect("¿Realmente desea abortar el proceso?", abort);
        QString from;
        EXPECT_EQ(Lbc_Asiento().GeneraAuxiliarSubdiarios(from, "31/03/2024", "VT"), abort == Answer::No);
        EXPECT_EQ(rows("AUX_SUBDIARIOS"), abort == Answer::No ? 2 : 1);
        EXPECT_FALSE(gCartel().isOpen());
    }
}
