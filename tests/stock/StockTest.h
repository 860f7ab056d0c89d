#pragma once

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "stock/StockScreens.h"
#include "support/PlantTest.h"

#include <QComboBox>

/// Works a stock sheet, on a plant small enough to add up by hand.
class StockTest : public PlantTest {
protected:
    static constexpr auto kBalances = "Opttipo(0)";
    static constexpr auto kCard = "Opttipo(1)";
    static constexpr auto kByBuyer = "Opttipo(2)";
    static constexpr auto kSlaughter = "Opttipo(3)";
    static constexpr auto kWeightClasses = "Opttipo(4)";
    static constexpr auto kCardByCategory = "Opttipo(5)";

    void addSmallPlant() {
        exec(R"(
INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES
    ('         027430', 'BELMOR SA'), ('A-1', 'O''HARA'), ('            200', 'SIN STOCK');
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('V1', 'LA PAZ', 'PR'), ('V2', 'EL OMBU', 'PR');
INSERT INTO MA_CUENTASADIC (CODIGO, ZONA) VALUES ('V1', 'SUR'), ('V2', '');
INSERT INTO X_KQ_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('RM', 'R1', '20250307'), ('FC', 'C9', '20250308');
INSERT INTO X_KR_ARTICULOS (IdArticulo, idRubro, Descripcion) VALUES ('                       55', 'P   ', 'BONDIOLA');
INSERT INTO X_KQ_TROPA (IdTropa, Anio, IdPlanillaMatanza, Comprador, Vendedor, nroguia, kgVivos, FechaHoraAlta, DetalleIngreso) VALUES
    (41, 2025, 7, '         027430', 'V1', 'G1', 1000, '2025-03-05T00:00:00', 'B,NO,2,2'),
    (42, 2025, 7, 'A-1', 'V2', 'G2', 500.5, '2025-03-05T10:00:00', 'B,VQ,1,1'),
    (43, 2025, NULL, 'NADIE', 'V2', NULL, NULL, '2025-03-06T23:59:59', 'B,NO,1,1'),
    (44, 2025, 8, 'A-1', 'V2', 'G4', 100, '2025-03-06T09:00:00', 'O,CO,2,2');
INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, Categoria, kgD, kgI) VALUES
    (41, 7, 'NO', 100.5, 101.004), (41, 7, ' no', 50, NULL), (41, 7, 'XX', 9, 9), (41, 7, 'OV', 10, 10),
    (41, 99, 'NO', 1, 1), (42, 7, 'VQ', NULL, 80.254), (44, 8, 'CO', 18.9, 18.2), (44, 8, 'MEJ', 1, 2);
INSERT INTO X_KQ_TROPA_STOCK (idPlanilla, idTropa, secuencia, categoria, comprador, kg, fecha, NroRemito, CONGELADO, zona) VALUES
    (7, 42, 3, 'VQ', 'A-1', 80.25, '2025-03-05T08:00:00', 'C9', 0, NULL),
    (7, 41, 1, 'NO', '         027430', 100.5, '2025-03-05T08:00:00', 'R1', 0, 'SUR'),
    (7, 41, 2, 'no', '         027430', 101, '2025-03-05T08:00:00', NULL, 0, 'SUR'),
    (8, 43, 1, 'NO', 'A-1', 1200, '2025-03-06T23:30:00', '', 0, NULL),
    (8, 44, 1, 'CO', 'A-1', 18.9, '2025-03-06T09:00:00', NULL, 1, NULL),
    (8, 44, 2, 'CO', 'A-1', 18.2, '2025-03-06T09:00:00', NULL, 1, NULL),
    (8, 44, 3, 'CO', 'A-1', 20, '2025-03-06T09:00:00', NULL, 0, NULL),
    (8, 44, 4, 'CO', 'A-1', 0, '2025-03-06T09:00:00', NULL, 0, NULL),
    (1, 9, 1, 'TO', 'A-1', 300, '2024-12-30T09:00:00', NULL, 0, NULL);
INSERT INTO X_KQ_TROPA_CUARTEODESP (IDPLANILLA, IDTROPA, IDARTICULO, KG, FechaAlta, IDCOMPROBANTE, CONGELADO) VALUES
    (7, 41, 'COD', 30.5, '2025-03-08T10:00:00', 'R1', 0), (7, 41, 'COD', 31, '2025-03-08T11:00:00', NULL, 0),
    (7, 41, 'COD', 2, '2025-03-08T12:00:00', '', 0),
    (7, 42, '                       55', 12, '2025-03-09T10:00:00', NULL, 1);
INSERT INTO X_KQ_TROPA_EMPAQUE (IDPLANILLA, IDTROPA, idArticulo, KG, Bultos, FechaElaboracion, FechaAlta, IdComprobante, congelado) VALUES
    (7, 41, 'COT', 20, 4, '20250310', '2025-03-10T10:00:00', NULL, 1),
    (7, 41, 'COT', 21.5, 5, '20250310', '2025-03-10T11:00:00', NULL, 1),
    (7, 41, 'COT', 9, 9, '20250310', '2025-03-10T12:00:00', 'R1', 1),
    (7, 42, 'COC', 7, NULL, '20250311', '2025-03-11T10:00:00', NULL, 0))");
    }

    static FlexGrid& grid() { return ui::find<FlexGrid>("MSFlexGrid1"); }
    static void setYear(const QString& year) { ui::find<QComboBox>("cmbAnio").setEditText(year); }

    /// Trimmed cells from column 1 to the last one that is filled, with "|" between them.
    static QString line(int row) {
        QStringList cells = grid().rowTexts(row).mid(1);
        for (QString& cell : cells)
            cell = cell.trimmed();
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells.join(u'|');
    }

    /// Presses "Cargar", and gives the lines from row `first` on.
    static QStringList load(int first = 1) {
        ui::click("cmCargarStock");
        QStringList all;
        for (int row = first; row < grid().Rows(); ++row)
            all << line(row);
        return all;
    }

    static QString shownHeadings() {
        QStringList headings;
        for (int col = 1; col < grid().Cols(); ++col) {
            if (grid().ColWidth(col) > 0)
                headings << grid().TextMatrix(0, col);
        }
        return headings.join(u'|');
    }
};

/// With the sheet of half carcasses open on the small plant's year.
class CarcassSheetTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        addSmallPlant();
        stock::carcassSheet().showModeless();
        setYear("2025");
    }
};
