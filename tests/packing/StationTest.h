#pragma once

#include "packing/BoxGrid.h"
#include "packing/frmEmpaque2024.h"
#include "platform/text/Codes.h"
#include "scale-simulator/SimulatedScale.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"

#include <QComboBox>
#include <QTest>

/// A packing room with two cuts, three free quarters (C1 to C3) and two lambs (D1, I1, D2, I2), and a scale on COM1.
class StationTest : public PlantTest {
protected:
    static constexpr auto kGrid = "MSFlexGrid5";
    static constexpr auto kBovine = "BOVINO                           BO";
    static constexpr auto kOvine = "OVINO                     OV";

    void SetUp() override {
        PlantTest::SetUp();
        qputenv("FAENA_COM1", scale.device().toLocal8Bit());
        exec(
            "INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion, idTipo, idRubro, DescripAbrev, CodigoArtProveedor) "
            "VALUES ('LOM', 'LOMO', '   4', 'B', 'FRESCO/VACIO', 'FRIO'), ('BIFE-ANGOSTO-EXPORT', 'BIFE D''ORO', '   4', "
            "'B', 'O''HIGGINS', NULL), ('CT', 'CUARTO TRASERO', NULL, 'B', NULL, NULL)");
        exec("INSERT INTO X_KQ_TROPA_CUARTEODESP (IDTROPA, IDPLANILLA, SECUENCIA, IDARTICULO, KG) VALUES "
             "(41, 7, 1, 'CT', 55.5), (41, 7, 2, 'CT', 60), (42, 8, 1, 'CT', 58)");
        exec("INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia, Categoria, kgD, kgI) VALUES "
             "(90, 9, 1, 'CO', 6.5, 7), (90, 9, 2, 'CO', 8, 8.5)");
        exec(
            "INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, categoria, lado, kg) VALUES "
            "(90, 9, 1, 'CO', 'D', 6.5), (90, 9, 1, 'CO', 'I', 7), (90, 9, 2, 'CO', 'D', 8), (90, 9, 2, 'CO', 'I', 8.5)");
    }

    void TearDown() override {
        PlantTest::TearDown();
        qunsetenv("FAENA_COM1");
    }

    static void openPrimary(const QString& species = kBovine) {
        lookups::pick(species);
        openIn({});
    }

    static void openIn(const QString& launchMode) {
        gState().ParametroAdicional = launchMode;
        forms::showScreen<frmEmpaque2024>();
        ui::settle();
    }

    static void chooseCut(int index) { ui::choose("cmbCortes", ui::find<QComboBox>("cmbCortes").itemText(index)); }

    static void chooseProduct(const QString& code, const QString& pieces = "2") {
        ui::enter("Categoria", code);
        ui::enter("Piezas", pieces);
    }

    static bool kilosBecome(const QString& text) {
        return QTest::qWaitFor([&] { return ui::text("kilos") == text; });
    }

    /// Has the scale read `kilos` into the field.
    void weigh(const QString& kilos) {
        scale.load(Utilidades::ANumero(kilos));
        ui::click("CMdPesar");
        ASSERT_TRUE(kilosBecome(kilos));
    }

    /// One column of a grid, with "|" between its rows.
    static QString cells(int col, const QString& grid = kGrid) {
        QStringList texts;
        for (const auto& row : ui::rows(grid))
            texts << row.at(static_cast<size_t>(col));
        return texts.join('|');
    }

    QStringList storedBoxes(const QString& columns) {
        return lines("SELECT " + columns + " FROM X_KQ_TROPA_EMPAQUE ORDER BY id");
    }

    /// The open order 5 with three boxes, the last one dispatched, and a box of order 4 of the same day.
    void addPackedOrder() {
        exec("INSERT INTO X_KQ_TROPA_EMPAQUE_CAB (IDPREPARACION, CONTROLADOPOR) VALUES (5, 'EMPAQUE')");
        exec(
            "INSERT INTO X_KQ_TROPA_EMPAQUE (idpreparacion, SECUENCIA, IDTROPA, IDPLANILLA, idArticulo, KG, Bultos, "
            "congelado, IdComprobante, FechaElaboracion) VALUES (5, 1, 30, 3, 'LOM', 10, 1, 1, NULL, '20250305'), "
            "(5, 2, 30, 3, 'BIFE-ANGOSTO-EXPORT', 20, 2, 1, NULL, '20250305'), "
            "(5, 3, 31, 3, 'LOM', 30, 3, 1, '000100000007R', '20250305'), (4, 1, 29, 2, 'LOM', 40, 4, 1, NULL, '20250305')");
    }

    SimulatedScale scale;
    PrintedReports printed;
};
