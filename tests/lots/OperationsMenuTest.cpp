#include "LotScreen.h"

#include <QFile>
#include <QTest>

namespace {

TEST_F(LotScreen, TheMenuOpensEachScreenAndClosingItLeavesTheProgramRunning) {
    for (const auto& [item, window] : {std::pair{"MnuCompradores", "FrmCompradores"},
                                       {"MnuPlanillaFaena", "frmPlanillaMatanza"},
                                       {"mnuPStock", "frmTropaStock"},
                                       {"mnuPStockCuarteo", "frmTropaEmpaque"},
                                       {"mnuPStockEmSec", "frmTropaEmpaque"},
                                       {"mnuTrazabilidad", "frmTrazabilidadTropas"},
                                       {"mnuAnulacionRemitos", "frmDevolucionesTropa"}}) {
        ui::click(item);
        ASSERT_EQ(ui::front().objectName(), window);
        ui::front().close();
        ui::settle();
    }
    for (const auto& [item, window] : {std::pair{"MnuTransportista", "FrmCliEventual"},
                                       {"mnuTrazabilidadEtiquetas", "FrmTrazabilidadEtiqueta"},
                                       {"MnuCargaManualDeTropas", "frmTropaManual"},
                                       {"MnuConfig", "frmConfigTropa"}}) {
        ui::whenShown(window, [] { ui::front().close(); });
        ui::click(item);
    }
    EXPECT_FALSE(ui::programEnded());
    open("0123");
    ui::click("MnuSalir");
    EXPECT_TRUE(ui::programEnded());
}

TEST_F(LotScreen, TheMenuStartsASiblingWithItsParameter) {
    QFile sibling(home() + "/X_KQ_ROMANEO");
    ASSERT_TRUE(sibling.open(QFile::WriteOnly));
    sibling.write("#!/bin/sh\necho \"$1\" > \"$0.new\" && mv \"$0.new\" \"$0.out\"\n");
    sibling.close();
    sibling.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    ui::click("MnuModRomaneo");
    QFile received(sibling.fileName() + ".out");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.exists(); }));
    ASSERT_TRUE(received.open(QFile::ReadOnly));
    EXPECT_THAT(received.readAll().toStdString(), testing::HasSubstr("@ParametroAdicional=Edita;"));
}

} // namespace
