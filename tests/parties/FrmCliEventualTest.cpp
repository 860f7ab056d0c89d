#include "parties/FrmCliEventual.h"
#include "support/Lookups.h"
#include "support/OpenedDocuments.h"
#include "support/PlantTest.h"

namespace {

using Typed = std::vector<std::pair<const char*, QString>>;

struct Outcome {
    bool accepted;
    QString code;

    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
        return out << outcome.accepted << " '" << outcome.code.toStdString() << "'";
    }
};
const Outcome kCancelled{false, ""};
const Outcome kNoCode{true, ""};

class OccasionalAccount : public PlantTest {
protected:
    Outcome ask(const QString& document, const std::function<void()>& script) {
        FrmCliEventual dialog;
        dialog.esCliente = customer;
        dialog.EsDesdeMaestro = fromMaster;
        ui::whenShown("FrmCliEventual", script);
        dialog.askFor(document);
        return {dialog.Aceptar, dialog.gCodigo};
    }
    Outcome answer(const QString& document, Qt::Key key, const Typed& typed = {}) {
        return ask(document, [&] {
            for (const auto& [box, text] : typed)
                ui::fill(box, text);
            ui::press(key);
        });
    }
    void expectNoAccount() {
        const Outcome outcome = ask("20123456786", [] {
            ui::fill("CONTACTO", "LA PAZ");
            ui::press(Qt::Key_F2);
            ASSERT_TRUE(ui::isOpen("FrmCliEventual"));
            EXPECT_EQ(ui::text("LblProceso"), "No se pudo crear la cuenta");
            EXPECT_EQ(ui::text("CONTACTO"), "LA PAZ");
            ui::press(Qt::Key_Escape);
        });
        EXPECT_EQ(outcome, kCancelled);
        EXPECT_EQ(rows("MA_CUENTAS WHERE DESCRIPCION = 'LA PAZ'"), 0);
    }

    void addAccount(const QString& code, const QString& type, const QString& document) {
        exec("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES (?, 'OTRO', ?)", code, type);
        exec("INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES (?, ?)", code, document);
    }
    /// The cells with their padding, which the sibling programs join on.
    QString stored(const QString& columns, const QString& code) {
        Recordset row = query("SELECT " + columns +
                                  " FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.CODIGO = c.CODIGO WHERE c.CODIGO = ?",
                              code);
        const std::vector<Value> values = row.GetRows().at(0);
        QStringList cells;
        for (const Value& cell : values)
            cells << (cell.isNull() ? "NULL" : cell.toText());
        return cells.join('|');
    }

    static constexpr auto kDetails = "DESCRIPCION, TIPOVISTA, CONTACTO, CALLE, CPOSTAL, LOCALIDAD, PROVINCIA, PAIS, "
                                     "DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, MAIL, FAX";
    static constexpr auto kTerms = "IDCOND_CPRA_VTA, IdLISTA, CLASE, IDMOTIVOVTA, IdMotivoCpra";
    bool customer = false;
    bool fromMaster = false;
};

TEST_F(OccasionalAccount, ASupplierIsCreatedByKeyboardAlone) {
    exec("INSERT INTO TA_CODIGOSPOSTALES (cp, Localidad, idProvincia) VALUES ('2300', 'RAFAELA', '  21')");
    addAccount("21010099", "PR", "1");
    setSetting("MotivoComprasDefault", "0");
    setSetting("CondicionCompraDefault", " 7");
    const Outcome outcome = ask("20123456786", [] {
        EXPECT_EQ(ui::front().windowTitle(), "Carga de Datos de Proveedores");
        EXPECT_EQ(ui::text("lblDetalle(3)"), "Responsable Inscripto");
        EXPECT_EQ(ui::text("DOCUMENTOTIPO"), "");
        ui::press(Qt::Key_Return);
        for (const QString& typed : QStringList{"O'HIGGINS'); --", "", QString(60, 'C'), "", "2300"})
            ui::enter(typed);
        ui::press(Qt::Key_Return);
        EXPECT_EQ(ui::text("lblDetalle(1)"), "Santa Fe");
        ui::enter("mono");
        EXPECT_EQ(ui::text("lblDetalle(3)"), "Monotributo");
        ui::press(Qt::Key_Return);
        ui::enter("a@b.ar");
        ui::enter(" 4321 ");
        ui::press(Qt::Key_F2);
    });
    EXPECT_EQ(outcome, (Outcome{true, "21010100"}));
    EXPECT_EQ(stored(kDetails, outcome.code),
              "O'HIGGINS'); --|PR|.|" + QString(50, 'C') + "|2300|RAFAELA|  21|   1|1|20123456786|5|NULL|4321");
    EXPECT_EQ(stored(kTerms, outcome.code), "   7|||NULL|   1");
    EXPECT_EQ(rows("MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.CODIGO = c.CODIGO WHERE c.CODIGO = '21010100' AND "
                   "LIBRO_IVA_VENTAS = 1 AND LIBRO_IVA_COMPRAS = 0 AND FCC_Sin_OC = 1"),
              1);
}

TEST_F(OccasionalAccount, ACustomerTakesTheSalesDefaults) {
    customer = true;
    addAccount("21010001", "PR", "12345678");
    for (const auto& [key, value] : Typed{{"CondicionVentaDefault", "2"},
                                          {"MELV_LISTAPR", "L1"},
                                          {"ClaseDePrecioDefault", "3"},
                                          {"MotivoVentasDefault", "4"},
                                          {"Digitos_SubRubro", "2"},
                                          {"Digitos_SubCuenta", "3"}})
        setSetting(key, value);
    EXPECT_EQ(answer("12345678", Qt::Key_F2, {{"CONTACTO", "ANA"}, {"CALLE", "  "}, {"MAIL", "a@b.ar"}}),
              (Outcome{true, "110101"}));
    EXPECT_EQ(stored(kDetails, "110101"), "ANA|CL||.|1|.|   1|   1|   1|12345678|1|a@b.ar|");
    EXPECT_EQ(stored(kTerms, "110101"), "   2|L1|3|   4|NULL");
}

TEST_F(OccasionalAccount, AKnownDocumentFindsItsAccountInEitherSpellingAndABlankOneNobody) {
    addAccount("21010001", "PR", "20-12345678-6");
    addAccount("21010002", "PR", "30111111118");
    addAccount("21010003", "PR", "");
    for (const auto& [document, code] : Typed{{"20-12345678-6", "21010001"},
                                              {"20123456786", "21010001"},
                                              {"30/11111111.8", "21010002"},
                                              {"", "21010004"},
                                              {"-------------", "21010005"}})
        EXPECT_EQ(answer(document, Qt::Key_F2), (Outcome{true, code})) << document;
    EXPECT_EQ(stored("NUMERO_DOCUMENTO", "21010004"), "111");
}

TEST_F(OccasionalAccount, WithoutAnAccountTheDialogStaysOpenAndNothingIsWritten) {
    for (const char* table : {"MA_CUENTAS", "MA_CUENTASADIC"}) {
        refuseInsertsInto(table);
        boxes.expect(QString("INSERT rechazado en ") + table);
        expectNoAccount();
        allowWritesTo(table);
    }
    addAccount("21010001", "XX", "1");
    expectNoAccount();

    setSetting("Digitos_SubRubro", 0);
    boxes.expect("TituloProveedores");
    expectNoAccount();
}

TEST_F(OccasionalAccount, TheGenericAccountsAreCreatedOnceAndAreNeverARealParty) {
    addAccount("21010001", "PR", "20123456786");
    refuseInsertsInto("MA_CUENTASADIC");
    boxes.expect("INSERT rechazado en MA_CUENTASADIC");
    EXPECT_EQ(answer("20123456786", Qt::Key_F3), kNoCode);
    EXPECT_EQ(FrmCliEventual().genericAccount(), "");
    allowWritesTo("MA_CUENTASADIC");

    for (const bool isCustomer : {false, false, true, true}) {
        customer = isCustomer;
        EXPECT_EQ(answer("20123456786", Qt::Key_F3, {{"CONTACTO", "ANA"}, {"PROVINCIA", "4"}}), kNoCode);
    }
    EXPECT_EQ(rows("MA_CUENTASADIC"), 3);
    EXPECT_EQ(stored(kDetails, Cfg("CUENTAPROVEEDORESVARIOS")),
              "Proveedores Varios|PR|.|.|1|.|   1|   1|   1|11111|   1|NULL|");
    EXPECT_EQ(stored(kDetails, Cfg("CUENTACONSUMIDORFINAL")), "Consumidor Final|CL||.|1|.|   1|   1|3|99999999995|3||");
}

TEST_F(OccasionalAccount, TheModeDecidesWhichButtonsWork) {
    setSetting("AltaClientesSoloEventuales", "si");
    customer = true;
    EXPECT_EQ(ask("1",
                  [] {
                      EXPECT_THAT(ui::text("LblProceso").toStdString(), testing::HasSubstr("NO PERMITIDO"));
                      ui::press(Qt::Key_F2);
                      ui::click("CmdCancelar");
                  }),
              kCancelled);
    fromMaster = true;
    EXPECT_EQ(ask("1",
                  [] {
                      EXPECT_FALSE(ui::isVisible("CmdEventual"));
                      ui::press(Qt::Key_F3);
                      ui::press(Qt::Key_F2);
                  }),
              kNoCode);
    EXPECT_EQ(rows("MA_CUENTASADIC"), 0);
    customer = fromMaster = false;
    EXPECT_EQ(answer("1", Qt::Key_F2), (Outcome{true, "21010001"}));
}

TEST_F(OccasionalAccount, ARefusedCodeStopsEnterButNotTabOrF2) {
    const Outcome outcome = ask("1", [] {
        ui::enter("IVA", "3");
        EXPECT_EQ(ui::text("DOCUMENTOTIPO"), "3");
        for (const auto& [box, refusal] : Typed{{"PROVINCIA", "La Provincia ingresada no existe"},
                                                {"IVA", "La condicion de Iva ingresada no existe"},
                                                {"DOCUMENTOTIPO", "El tipo de documento ingresado no existe"}}) {
            ui::enter(box, "x'y");
            EXPECT_EQ(ui::text("LblProceso"), refusal);
            EXPECT_EQ(ui::focused(), box);
            ui::press(Qt::Key_Tab);
            EXPECT_NE(ui::focused(), box);
        }
        ui::press(Qt::Key_F2);
    });
    EXPECT_EQ(stored("IVA", outcome.code), "x'y");
}

TEST_F(OccasionalAccount, ATypedPostalCodeFillsOnlyBlanksAndAPickedOneOverwrites) {
    exec("INSERT INTO TA_CODIGOSPOSTALES (cp, Localidad, idProvincia) VALUES ('2300', 'RAFAELA', '  21'), "
         "('2300', 'BELLA ITALIA', '  21')");
    ask("1", [] {
        ui::fill("LOCALIDAD", "JESUS MARIA");
        ui::fill("PROVINCIA", "doba");
        lookups::cancel();
        ui::press(Qt::Key_F5);
        EXPECT_EQ(ui::text("PROVINCIA").trimmed(), "4");
        ui::enter("CPOSTAL", "2300");
        EXPECT_EQ(ui::text("LOCALIDAD") + ui::text("PROVINCIA").trimmed(), "JESUS MARIA4");

        ui::click("CPOSTAL");
        lookups::pick("BELLA ITALIA");
        ui::click("cmdConsultar");
        EXPECT_EQ(ui::text("LOCALIDAD") + ui::text("lblDetalle(1)"), "BELLA ITALIASanta Fe");
        EXPECT_EQ(ui::focused(), "PROVINCIA");
        ui::click("CmdCancelar");
    });
}

TEST_F(OccasionalAccount, TheCertificatePageGetsTheDocumentEncoded) {
    const OpenedDocuments opened;
    ask(" 20&x=1 #;`", [this] {
        for (const char* host : {"", "afip.test/otra?", "alguien@afip.test"}) {
            setSetting("HostConstanciaAFIP", host);
            boxes.expect("HostConstanciaAFIP");
            ui::click("CmdConstancia");
        }
        setSetting("HostConstanciaAFIP", "afip.test");
        ui::click("CmdConstancia");
        ui::press(Qt::Key_Escape);
    });
    EXPECT_EQ(opened.targets(), QStringList{"https://afip.test/padron-puc-constancia-internet/"
                                            "ConsultaConstanciaAction.do?20%26x%3D1%20%23%3B%60"});
}

} // namespace
