#pragma once

#include "support/PlantTest.h"

/// Lot 41 of 2025, slaughtered on sheet 7. Its carcasses 1 and 2 left on `kNote` but for the half 2I, which is in the
/// plant; the half 3D is held by the production order 15, and 3I has no stock row.
class TracedPlant : public PlantTest {
protected:
    static constexpr const char* kNote = "000100000009R";

    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion, idRubro) VALUES "
             "('TNO', 'NOVILLO', 'B'), ('TVA', 'VACA', 'B'), ('TLO', 'LOMO', 'B')");
        exec("INSERT INTO X_KS_COMPRADORES (codigo, nombre, onca) VALUES ('A', 'ABASTO', '77'), ('B', 'BRASAS', '88')");
        exec("INSERT INTO X_KQ_TROPA (IdTropa, Anio, FechaDte, IdPlanillaMatanza, fechahorafinromaneo) VALUES "
             "(41, 2025, '2025-03-04T09:00:00', 7, '2025-03-05T14:30:00')");
        exec("INSERT INTO X_KQ_TROPA_ROMANEO (idTropa, idPlanilla, secuencia, Categoria, kgD, kgI, CONGELADO) VALUES "
             "(41, 7, 1, 'TNO', 110.1, 112.2, 0), (41, 7, 2, 'TVA', 90, 1, NULL), (41, 7, 3, 'TNO', 100, 0.5, 1)");
        exec("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, categoria, comprador, kg, fecha, "
             "NroRemito, TC) VALUES "
             "(41, 7, 1, 'D', 'TNO', 'A', 110.1, '20250305', ?, 'RM'), "
             "(41, 7, 1, 'I', 'TNO', 'A', 112.2, '20250305', ?, 'RM'), "
             "(41, 7, 2, 'D', 'TVA', 'B', 90, '20250305', ?, 'RM'), "
             "(41, 7, 2, 'I', 'TVA', 'B', 1, '20250305', '', NULL), "
             "(41, 7, 3, 'D', 'TNO', 'A', 100, '20250305', '15', 'EMP')",
             kNote, kNote, kNote);
        exec("INSERT INTO X_KQ_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, Nombre, transporte_nombre, factura, fecha_fac) "
             "VALUES ('RM', ?, '20250306', '11010001', 'DON JOSE', 'FLETES SUR', 'A-55', '20250307')",
             kNote);
    }
};
