#include "platform/forms/Form.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "support/Boxes.h"
#include "support/Operator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

namespace {

/// Its button runs whatever the test gives it.
class Screen : public Form {
public:
    Screen() : Form("Screen", "Pantalla") {
        setLayout(forms::column({forms::button("cmdCargar", "Cargar", [this] { command(); })}));
        closeOnEscape();
    }

    forms::Handler command;
    QStringList events;

private:
    void Form_Load() override { events << "load"; }
    void Form_Unload() override { events << "unload"; }
};

TEST(Form, AScreenExistsOnceUntilItIsClosed) {
    const QPointer<Screen> first = &forms::showScreen<Screen>();
    EXPECT_EQ(&forms::showScreen<Screen>(), first);
    EXPECT_EQ(first->events, QStringList{"load"});
    ui::press(Qt::Key_Escape);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(forms::showScreen<Screen>().isVisible());
}

TEST(Form, AModalFormReturnsWhenHiddenOrClosedAndOnlyClosingUnloadsIt) {
    Screen dialog;
    dialog.command = [&] { dialog.hide(); };
    ui::whenShown("Screen", [] { ui::click("cmdCargar"); });
    dialog.showModal();
    ui::whenShown("Screen", [] { ui::press(Qt::Key_Escape); });
    dialog.showModal();
    EXPECT_EQ(dialog.events, (QStringList{"load", "unload"}));
}

TEST(Form, AnErrorInAHandlerIsShownOnceAndLeavesTheScreenUsable) {
    Boxes boxes;
    Screen& screen = forms::showScreen<Screen>();
    screen.command = [&] {
        const Banner banner("Cargando");
        const LongWork work(screen, {&ui::control("cmdCargar")});
        throw Error(3, "Sin conexión");
    };
    boxes.expect("Sin conexión");
    ui::click("cmdCargar");
    EXPECT_TRUE(ui::isEnabled("cmdCargar"));
    EXPECT_EQ(ui::focused(), "cmdCargar");
    EXPECT_FALSE(gCartel().isOpen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Form, ClosingStopsLongWorkBeforeTheScreenGoes) {
    const QPointer<Screen> screen = &forms::showScreen<Screen>();
    bool finished = false;
    screen->command = [&] {
        LongWork work(*screen, {&ui::control("cmdCargar")});
        EXPECT_FALSE(ui::isEnabled("cmdCargar"));
        forms::later(screen, [&] { EXPECT_FALSE(screen->close()); });
        for (const QDeadlineTimer limit(5000); !limit.hasExpired();)
            work.yield();
        finished = true;
    };
    ui::click("cmdCargar");
    EXPECT_FALSE(finished);
    EXPECT_TRUE(screen.isNull());
}

/// A command that its work turns off, a control that Enter moves on from, and the command that closes the screen.
class Sheet : public Form {
public:
    Sheet() : Form("Sheet", "Planilla") {
        setLayout(forms::column({forms::checkBox("chkDetallado", "Detallado"),
                                 forms::button("cmdExportar", "Exportar", [this] { command(); }),
                                 forms::cancelButton("cmdSalir", "&Salir", [this] { close(); })}));
        onKey(Qt::Key_F5, [this] { command(); });
    }

    forms::Handler command;
    int enters = 0;

private:
    bool Form_KeyDown(const QKeyEvent& key) override {
        enters += key.key() == Qt::Key_Return ? 1 : 0;
        return false;
    }
};

TEST(Form, AnEnterDuringLongWorkLeavesTheScreenOpenAndTheWorkGoing) {
    const QPointer<Sheet> sheet = &forms::showScreen<Sheet>();
    bool finished = false;
    sheet->command = [&] {
        LongWork work(*sheet, {&ui::control("cmdExportar")});
        EXPECT_NE(ui::focused(), "cmdSalir");
        // Held down, or pressed again since the first seemed to do nothing.
        for (int press = 0; press < 3; ++press) {
            ui::press(Qt::Key_Return);
            work.yield();
        }
        finished = true;
    };
    struct Start {
        QString focus;
        std::function<void()> run;
    };
    const Start starts[] = {{"cmdExportar", [] { ui::click("cmdExportar"); }},
                            {"chkDetallado", [] {
                                 ui::control("chkDetallado").setFocus();
                                 ui::press(Qt::Key_F5);
                             }}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.focus.toStdString());
        finished = false;
        sheet->enters = 0;
        start.run();
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_TRUE(finished);
        // The screen's own keys still see it, as a label scanned while another is looked up waits its turn.
        EXPECT_EQ(sheet->enters, 3);
        EXPECT_EQ(ui::focused(), start.focus);
    }
}

TEST(Form, AClosedScreenOutlivesTheHandlerThatStillUsesIt) {
    const QPointer<Screen> screen = &forms::showScreen<Screen>();
    screen->command = [&] {
        forms::later(screen, [&] { screen->close(); });
        ui::settle();
        EXPECT_FALSE(screen.isNull());
    };
    ui::click("cmdCargar");
    EXPECT_TRUE(screen.isNull());
}

TEST(Form, ClosingTheFirstScreenClosesTheOthersAndEndsTheProgram) {
    Screen other;
    other.showModeless();
    forms::showScreen<Screen>().setEndsProgram(true);
    ui::press(Qt::Key_Escape);
    EXPECT_EQ(other.events, (QStringList{"load", "unload"}));
    EXPECT_TRUE(ui::programEnded());
}

TEST(Form, EndingTheProgramFromADialogUnwindsItsCaller) {
    Screen dialog;
    dialog.command = [] { endProgram(3); };
    forms::later(&dialog, [&] { dialog.findChild<QPushButton*>()->click(); });
    ui::whenShown("Screen", [] { ui::press(Qt::Key_Escape); });
    EXPECT_THROW(dialog.showModal(), ProgramEnd);
    EXPECT_EQ(forms::requestedExit(), 3);
}

template <class Control>
Control& onBanner(const QString& name) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = window->findChild<Control*>(name))
            return *found;
    }
    throw std::runtime_error("There is no banner");
}

TEST(Banner, KeepsItsLinesAndItsCancellationUntilItIsClosed) {
    gCartel().CartelMostrar("Uno", "Dos");
    EXPECT_FALSE(gCartel().isOpen());
    gCartel().CartelInicio("Cargando", true);
    EXPECT_FALSE(gCartel().CartelMostrar(""));
    EXPECT_EQ(onBanner<QLabel>("LblCtrol(0)").text(), "");
    EXPECT_EQ(onBanner<QLabel>("LblCtrol(1)").text(), "Dos");

    onBanner<QPushButton>("CmdDisplayCancelar").click();
    gCartel().CartelInicio("Otra vez", true);
    gCartel().Siempre_Visible(true);
    EXPECT_TRUE(gCartel().isOpen());
    EXPECT_TRUE(gCartel().CartelMostrar());

    gCartel().CartelCerrar();
    const Banner fresh("Cargando");
    EXPECT_FALSE(gCartel().CartelMostrar());
    EXPECT_FALSE(onBanner<QPushButton>("CmdDisplayCancelar").isVisible());
}

TEST(Banner, OpensAgainAsNewAfterItWasClosed) {
    {
        const Banner used("Exportando", true);
        gCartel().CartelMostrar("Uno", "Dos", "Tres");
        gCartel().CartelAvance(3, 10);
        gCartel().Siempre_Visible(true);
        onBanner<QPushButton>("CmdDisplayCancelar").click();
        // Closed while another station held the database: the end of that wait leaves the closed banner alone.
        gCartel().showLockWait(true);
    }
    gCartel().showLockWait(false);
    EXPECT_FALSE(gCartel().isOpen());

    const Banner fresh("Leyendo", true, {"Cargando"});
    EXPECT_FALSE(gCartel().CartelMostrar());
    EXPECT_EQ(onBanner<QLabel>("LblCtrol(0)").text(), "Cargando");
    for (const QString line : {"LblCtrol(1)", "LblCtrol(2)"})
        EXPECT_EQ(onBanner<QLabel>(line).text(), "");
    const auto& cancel = onBanner<QPushButton>("CmdDisplayCancelar");
    EXPECT_TRUE(cancel.isVisible());
    EXPECT_EQ(cancel.text(), "&Cancelar");
    EXPECT_FALSE(onBanner<QProgressBar>("PrgAvance").isVisible());
    EXPECT_FALSE(cancel.window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(Banner, LeavesTheScreenBehindItActiveAndCancelsByEscape) {
    Screen& screen = forms::showScreen<Screen>();
    ui::activate(screen);
    const Banner banner("Leyendo", true);
    EXPECT_EQ(QApplication::activeWindow(), &screen);
    EXPECT_EQ(ui::focused(), "cmdCargar");
    EXPECT_FALSE(gCartel().CartelMostrar());
    ui::press(Qt::Key_Escape);
    EXPECT_TRUE(gCartel().CartelMostrar());
    EXPECT_TRUE(screen.isVisible());
}

TEST(Form, AListShowsWhenTheKeyboardHasReachedIt) {
    Form form("Listas", "Listas");
    auto* list = forms::named("lstBases", new QListWidget);
    list->addItem("PLANTA / SRV");
    list->setCurrentRow(0);
    form.setLayout(forms::column({forms::textBox("txtOtro"), list}));
    ui::activate(form);
    const auto frame = [list] { return list->grab().toImage().pixelColor(0, list->height() / 2); };

    const QColor without = frame();
    ui::press(Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(frame(), list->palette().color(QPalette::Highlight));
    EXPECT_NE(without, frame());
}

TEST(Form, ControlsScrollWhenTheyDoNotFitTheDesktopAndTheFocusedOneComesIntoSight) {
    Form form("Alta", "Alta");
    std::vector<QWidget*> boxes;
    auto* column = new QVBoxLayout(&form);
    for (int box = 0; box < 40; ++box)
        column->addWidget(boxes.emplace_back(forms::textBox(QString("txt%1").arg(box))));
    auto* menu = new QMenuBar;
    column->setMenuBar(menu);
    ui::activate(form);

    const QRect desktop = form.screen()->availableGeometry();
    EXPECT_LE(form.frameGeometry().height(), desktop.height());
    EXPECT_EQ(menu->parentWidget(), &form);
    EXPECT_TRUE(boxes.front()->hasFocus());
    EXPECT_TRUE(boxes.back()->visibleRegion().isEmpty());
    boxes.back()->setFocus();
    ui::settle();
    EXPECT_FALSE(boxes.back()->visibleRegion().isEmpty());
}

} // namespace

namespace {

/// Whether the control's edges, all round and three pixels deep, are in the highlight colour.
bool framed(QWidget& control) {
    constexpr int kDepth = 3;
    const QImage shot = control.grab().toImage();
    const QColor highlight = control.palette().color(QPalette::Highlight);
    const QPoint middle = shot.rect().center();
    for (int depth = 0; depth < kDepth; ++depth) {
        const int right = shot.width() - 1 - depth;
        const int bottom = shot.height() - 1 - depth;
        for (const QPoint at : {QPoint(depth, middle.y()), QPoint(right, middle.y()), QPoint(middle.x(), depth),
                                QPoint(middle.x(), bottom)}) {
            if (shot.pixelColor(at) != highlight)
                return false;
        }
    }
    return true;
}

TEST(FocusFrames, EveryControlThatTakesTheFocusShowsItPlainly) {
    Screen window;
    auto* list = forms::named("lstLista", new QListWidget);
    list->addItems({"uno", "dos"});
    auto* grid = new FlexGrid("grdFilas");
    grid->setRows(3);
    QWidget* controls[] = {forms::button("cmdOtro", "Otro", {}),
                           forms::dropList("cmbLista", {"uno", "dos"}),
                           forms::checkBox("chkMarca", "Marca"),
                           forms::option("optUno", "Uno"),
                           list,
                           grid};
    for (QWidget* control : controls)
        window.layout()->addWidget(control);
    ui::activate(window);
    for (QWidget* control : controls) {
        EXPECT_FALSE(framed(*control)) << control->objectName().toStdString();
        control->setFocus(Qt::TabFocusReason);
        ui::settle();
        EXPECT_TRUE(framed(*control)) << control->objectName().toStdString();
    }
}

} // namespace
