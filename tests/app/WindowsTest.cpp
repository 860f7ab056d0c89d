#include "app/FormLayouts.h"
#include "app/ProgressBox.h"
#include "app/StatusBar.h"
#include "app/SuiteStore.h"
#include "app/WindowLook.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/os/UtilSistema.h"
#include "support/PlantTest.h"

#include <QApplication>
#include <QScreen>

using testing::ElementsAre;

namespace {

struct PagedGrid : QWidget, PagedGridLayout {
    int PageSize() const override { return pageSize; }
    void setPageSize(int rows) override { pageSize = rows; }
    QString CamposSel() const override { return columns; }
    void setCamposSel(const QString& chosen) override { columns = chosen; }
    FlexGrid& MsFlexGrid() override { return *cells; }

    int pageSize = 10;
    QString columns;
    FlexGrid* cells = new FlexGrid("MsFlexGrid");
};

struct SampleForm : Form {
    SampleForm() : Form("frmMuestra", "Muestra") {
        key->setProperty("DataField", "Codigo");
        name->setProperty("DataField", "Nombre");
        secret->setEchoMode(QLineEdit::Password);
        grid->setLayout(forms::column({grid->cells}));
        setLayout(forms::column({key, name, secret, forms::frame("fra", "", forms::row({first, second, alone})),
                                 forms::row({byCode, byName, order}), grid}));
        byCode->setChecked(true);
    }

    QLineEdit* key = forms::textBox("txtfields(0)");
    QLineEdit* name = forms::textBox("txtfields(1)");
    QLineEdit* secret = forms::textBox("txtClave");
    QCheckBox* first = forms::checkBox("chk(0)", "a");
    QCheckBox* second = forms::checkBox("chk(1)", "b");
    QCheckBox* alone = forms::checkBox("ChkSolo", "c");
    QRadioButton* byCode = forms::option("optCodigo", "d");
    QRadioButton* byName = forms::option("optNombre", "e");
    QComboBox* order = forms::dropList("cmbOrden", {"a", "b", "c"});
    PagedGrid* grid = forms::named("grilla", new PagedGrid);
};

} // namespace

using Layouts = PlantTest;

TEST_F(Layouts, BringBackWhatTheUserLeftButNoKeyOrPassword) {
    SampleForm left;
    left.key->setText("41");
    left.name->setText(" D'Elía ");
    left.secret->setText("secreta");
    left.second->setChecked(true);
    left.byName->setChecked(true);
    left.order->setCurrentIndex(2);
    left.grid->pageSize = 25;
    left.grid->columns = "a,b";
    left.grid->cells->setColWidth(0, 300);
    left.grid->cells->setColWidth(1, 1500);
    GrabarConfigFormulario(left);

    SampleForm back;
    LeerConfigFormulario(back);
    EXPECT_EQ(back.key->text() + back.secret->text(), "");
    EXPECT_EQ(back.name->text(), "D'Elía");
    EXPECT_TRUE(!back.first->isChecked() && back.second->isChecked() && back.byName->isChecked());
    EXPECT_EQ(back.order->currentIndex(), 2);
    EXPECT_EQ(back.grid->pageSize, 25);
    EXPECT_EQ(back.grid->columns, "a,b");
    EXPECT_EQ(back.grid->cells->ColWidth(0), 300);
    EXPECT_EQ(back.grid->cells->ColWidth(1), 1500);
}

TEST_F(Layouts, OneControlIsSavedAndRestoredAlone) {
    SampleForm left;
    left.name->setText("guardado");
    GrabarConfigFormulario(left);
    const int wholeForm = rows("TA_CONFIG_FORM");
    left.alone->setChecked(true);
    GrabarConfigFormulario(left, {.control = "chksolo"});
    GrabarConfigFormulario(left, {.control = "CheckBox"});
    EXPECT_EQ(rows("TA_CONFIG_FORM"), wholeForm);

    SampleForm back;
    LeerConfigFormulario(back, {.control = "ChkSolo"});
    EXPECT_TRUE(back.alone->isChecked());
    EXPECT_EQ(back.name->text(), "");
}

TEST_F(Layouts, BelongToTheirUserUnlessShared) {
    SampleForm form;
    form.name->setText("de todos");
    GrabarConfigFormulario(form, {.suffix = "@1"});
    form.name->setText("propio");
    GrabarConfigFormulario(form);

    logInAsClerk();
    SampleForm back;
    LeerConfigFormulario(back);
    EXPECT_EQ(back.name->text(), "");
    LeerConfigFormulario(back, {.suffix = "@1"});
    EXPECT_EQ(back.name->text(), "de todos");
}

TEST_F(Layouts, KeepTheWindowOnTheScreen) {
    Form form("frmVacio", "");
    form.setGeometry(20, 30, 400, 300);
    GrabarConfigFormulario(form);
    form.setGeometry(0, 0, 500, 500);
    LeerConfigFormulario(form);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(20, 30, 400, 300));

    exec("UPDATE TA_CONFIG_FORM SET VALOR = '900000' WHERE PROPIEDAD IN ('Left', 'Width') "
         "UPDATE TA_CONFIG_FORM SET VALOR = '-15' WHERE PROPIEDAD IN ('Top', 'Height')");
    LeerConfigFormulario(form);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(0, 0, form.screen()->virtualGeometry().width(), 233));
}

TEST_F(Layouts, TheGridsShareOneColumnChoice) {
    EXPECT_EQ(savedGridColumns(gBase()), std::nullopt);
    saveGridColumns(gBase(), "Dte");
    saveGridColumns(gBase(), "[Dte], [Anio]");
    EXPECT_THAT(lines("SELECT USUARIO, NOMBRE, VALOR FROM TA_CONFIG_FORM"),
                ElementsAre("prueba|@TPDBGRID|[Dte]|[Anio]"));
    EXPECT_EQ(savedGridColumns(gBase()), "[Dte],[Anio]");
}

using StatusBars = PlantTest;

TEST_F(StatusBars, CreateTheCashDeskOnceAndThenOnlyChangeTheMessage) {
    using enum StatusBar::Panel;
    gState().Caja = "7";
    StatusBar bar;
    CargarBarraEstado(bar, "Listo");
    EXPECT_EQ(bar.text(SERVER) + bar.text(BASEDEDATOS) + bar.text(USUARIO), "Srv: embeddedDb: pruebaUid: admin");
    EXPECT_EQ(bar.text(CAJA), "7 CAJA 7");
    EXPECT_EQ(rows("X_KS_CAJAS WHERE IDCAJAS = '   7'"), 1);

    gState().Caja.clear();
    CargarBarraEstado(bar);
    EXPECT_EQ(bar.text(MENSAJE), "");
    EXPECT_EQ(bar.text(CAJA), "7 CAJA 7");

    StatusBar another;
    CargarBarraEstado(another);
    EXPECT_EQ(another.text(CAJA), "1 CAJA 1");

    exec("UPDATE X_KS_CAJAS SET DESCRIPCION = 'Principal' WHERE IDCAJAS = '   1'");
    StatusBar third;
    CargarBarraEstado(third);
    EXPECT_EQ(third.text(CAJA), "1 Principal");
}

TEST(ProgressBoxes, FillAsFarAsTheirValue) {
    ProgressBox box;
    box.resize(200, 40);
    box.DibujarProgreso(24.6, Qt::red, "Leidos");
    EXPECT_EQ(box.text(), "Leidos 25%");
    const QImage picture = box.grab().toImage();
    EXPECT_EQ(picture.pixelColor(45, 1), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(55, 1), QColor(Qt::red));
}

using Skins = PlantTest;

TEST_F(Skins, AreChosenForEachUserAndDatabase) {
    const auto windowColourOf = [](int style) {
        forms::applySkin(style);
        return QApplication::palette().color(QPalette::Window);
    };
    const QColor sand = windowColourOf(2);
    const QColor usual = windowColourOf(forms::kDefaultSkin);
    const auto colourAfterChoosingFor = [](const QString& database) {
        const QString section = UtilSistema::UsuarioSistema() + '_' + database + "Styles";
        ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, section, "Styles", "2");
        AplicarSkin();
        return QApplication::palette().color(QPalette::Window);
    };
    EXPECT_EQ(colourAfterChoosingFor("otra"), usual);
    EXPECT_EQ(colourAfterChoosingFor(kDatabase), sand);
    forms::applySkin(forms::kDefaultSkin);
}
