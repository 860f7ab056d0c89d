#include "lookup/CodeTree.h"
#include "lookup/Lib_ClsCons3.h"
#include "support/PlantTest.h"

namespace {

/// "1(11(111)12)2"
QString outline(const QTreeWidgetItem& node) {
    QString text;
    for (int i = 0; i < node.childCount(); ++i) {
        const QTreeWidgetItem& child = *node.child(i);
        text += child.text(0).section(" - ", 0, 0) + (child.childCount() ? u'(' + outline(child) + u')' : QString(" "));
    }
    return text.trimmed();
}

QString outline() {
    return outline(*ui::find<CodeTree>("TreeV").topLevelItem(0));
}

LookupResult operate(LookupRequest request, const std::function<void()>& script) {
    request.TreeView = true;
    ui::whenShown("Lib_FrmCons3Tree", script);
    return gConsulta().ConsultaSearch(request);
}

using LookupTrees = PlantTest;

TEST_F(LookupTrees, CodesNestByPrefixAndCanBeSearchedAndNarrowed) {
    exec("CREATE TABLE TA_CCOSTO (CODIGO nvarchar(9)); DELETE FROM MA_CUENTAS;"
         "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('a', 'Activo'), ('A1', 'Caja'), ('A11', 'Caja chica'),"
         "('A2', 'Bancos'), ('P', 'Pasivo')");
    const LookupResult result = operate({"SELECT CODIGO, Descripcion FROM MA_CUENTAS ORDER BY CODIGO", "codigo"}, [] {
        EXPECT_EQ(outline(), "a(A1(A11)A2)P");
        ui::type("caja");
        ui::press(Qt::Key_F5);
        EXPECT_EQ(outline(), "A1(A11)");
        ui::type("caja c");
        ui::press(Qt::Key_Return);
    });
    EXPECT_EQ(result.ValorDevuelto, "A11");
}

TEST_F(LookupTrees, TickingAFamilyTicksThoseBelowIt) {
    exec("DELETE FROM X_KS_FAMILIAS; INSERT INTO X_KS_FAMILIAS VALUES ('01', 'Carnes'), ('0101', 'Vacunas'),"
         "('0102', 'Ovinas'), ('02', 'Cueros')");
    const LookupResult result = operate({.Sql = "X_KS_FAMILIAS", .CampoDevuelto = "IdFamilia", .Checks = true}, [] {
        EXPECT_EQ(outline(), "01(0101 0102)02");
        ui::type("01");
        ui::press(Qt::Key_Down);
        ui::press(Qt::Key_Space);
        ui::click("CmdAceptar");
    });
    EXPECT_EQ(result.Valores, (QStringList{"01", "0101", "0102"}));
}

TEST_F(LookupTrees, OnlyPositionsThatExistComeBack) {
    exec("CREATE TABLE MA_POSICIONES (IDPOSICION nvarchar(9), Descripcion nvarchar(9));"
         "INSERT INTO MA_POSICIONES VALUES ('1', 'Cámara'), ('11', 'Riel')");
    LookupRequest request{"SELECT * FROM MA_POSICIONES UNION SELECT '12', 'Ajena' ORDER BY 1", "idPosicion"};
    const auto tickAndAccept = [] {
        ui::type("1");
        ui::press(Qt::Key_Down);
        ui::press(Qt::Key_Space);
        ui::press(Qt::Key_Return);
    };
    EXPECT_EQ(operate(request, tickAndAccept).ValorDevuelto, "1");
    request.Checks = true;
    EXPECT_EQ(operate(request, tickAndAccept).Valores, (QStringList{"1", "11"}));
}

TEST_F(LookupTrees, AClerkSeesOnlyTheRestrictedFamilies) {
    exec("DELETE FROM X_KS_FAMILIAS; INSERT INTO X_KS_FAMILIAS VALUES ('01', 'Oculta'), ('0101', 'Huérfana'),"
         "('02', 'Cueros'); DROP VIEW SS_X_KS_FAMILIAS");
    exec("CREATE VIEW SS_X_KS_FAMILIAS AS SELECT * FROM X_KS_FAMILIAS WHERE IdFamilia <> '01'");
    logInAsClerk();
    boxes.expect("del que depende 0101", Answer::Ignore);
    operate({"SELECT * FROM X_KS_FAMILIAS", "IdFamilia"}, [] {
        EXPECT_EQ(outline(), "02");
        ui::press(Qt::Key_Escape);
    });
}

TEST(CodeTrees, ATickReachesSixLevelsDown) {
    CodeTree tree(true);
    tree.restart();
    for (QString code = "1"; code.size() <= 7; code += u'1')
        tree.addByPrefix(code, "nivel");
    tree.topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(tree.tickedCodes(), (QStringList{"", "1", "11", "111", "1111", "11111", "111111"}));
}

} // namespace
