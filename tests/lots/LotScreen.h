#pragma once

#include "lots/frmTropaABM.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"

/// The lot screen, open on a plant with one buyer, a seller and a carrier.
class LotScreen : public PlantTest {
protected:
    static constexpr auto kSeller = "21010001";
    static constexpr auto kCarrier = "21010002";

    void SetUp() override {
        PlantTest::SetUp();
        exec(
            "INSERT INTO X_KS_COMPRADORES (codigo, nombre, cuit) VALUES ('              7', 'DON JOSE', '30-11111111-8');"
            "INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, TIPOVISTA) VALUES "
            "('21010001', 'PAZ', 'ESTANCIA LA PAZ', 'PR'), ('21010002', NULL, 'FLETES SUR', 'PR');"
            "INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO, PROVINCIA) VALUES "
            "('21010001', '30222222229', '  10'), ('21010002', '30333333330', '   1')");
        forms::showScreen<frmTropaABM>();
    }

    /// A lot of 5 March 2025; `more` are further assignments, as in an UPDATE.
    qint64 addLot(const QString& dte, const QString& heads, const QString& more = {}) {
        exec("INSERT INTO X_KQ_TROPA (Dte, IdTropa, Anio, FechaDte, DetalleIngreso) VALUES (?, 41, 2025, ?, ?)", dte,
             QDate(2025, 3, 5), heads);
        const qint64 id = scalar("SELECT MAX(ID) FROM X_KQ_TROPA").toInteger();
        if (!more.isEmpty())
            exec("UPDATE X_KQ_TROPA SET " + more + " WHERE ID = ?", id);
        return id;
    }
    void addCarcasses(int count, const QString& category, const Value& kgD = 100, const Value& kgI = 100) {
        for (int carcass = 1; carcass <= count; ++carcass)
            exec("INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia, Categoria, kgD, kgI) "
                 "VALUES (41, 12, ?, ?, ?, ?)",
                 carcass, category, kgD, kgI);
    }

    static void enterAll(const QStringList& texts) {
        for (const QString& text : texts)
            ui::enter(text);
    }
    static void open(const QString& dte, const QString& date = "5/3/25") { enterAll({date, dte}); }
    static void addHeads(const QString& species, const QString& category, const QString& received,
                         const QString& forSlaughter) {
        ui::enter("ESP_ESPECIE", species);
        enterAll({category, received, forSlaughter});
    }
    static void save() { ui::press(Qt::Key_F2); }
    void cancel() {
        boxes.expect("abandonar la carga", Answer::Yes);
        ui::press(Qt::Key_Escape);
    }
    void confirmDeletion() {
        boxes.expect("Confirma la baja", Answer::Yes);
        ui::press(Qt::Key_F8);
    }

    static bool isIdle() {
        return ui::focused() == "FechaDte" && ui::text("Dte").isEmpty() && !ui::isEnabled("Dte") &&
               !ui::isEnabled("GRABAR") && ui::rows("MSHFlexGrid1").empty();
    }
    QStringList hides() { return lines("SELECT IDARTICULO, CANTIDAD FROM X_KQ_STOCK ORDER BY IDCOMPROBANTE"); }
};
