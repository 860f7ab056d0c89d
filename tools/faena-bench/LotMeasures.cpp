// The lot screen: a save on the big plant and on the small one, the first page of the big plant's list, and the lookup
// of the DT-e on the small plant, whose lots it lists whole. The floors of the list and the lookup run the program's
// own statements on SQLite alone.

#include "db/DB_Dll.h"
#include "faena-bench/Bare.h"
#include "faena-bench/Capture.h"
#include "faena-bench/Keys.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "lots/frmTropaABM.h"
#include "platform/forms/FlexGrid.h"
#include "platform/text/Regional.h"
#include "startup/Program.h"
#include "widgets/GridBars.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>

namespace bench {
namespace {

constexpr auto kDateBox = "FechaDte";
constexpr auto kPlateBox = "patente";
/// The rows that a lookup lists unless the settings say otherwise.
constexpr int kLookupRows = 1000;

Form& lotScreen(int halves) {
    logIn(plant(halves));
    Form& screen = make<frmTropaABM>();
    present(screen);
    screen.activateWindow();
    paint(screen);
    return screen;
}

QString stored(const QString& statement) {
    return gBase().AbrirRecordset(statement)[0].toText().trimmed();
}

FlexGrid& grid(const QWidget& window, const QString& name) {
    return control<FlexGrid>(window, name);
}

double saveLotOn(int halves) {
    Form& screen = lotScreen(halves);
    // The newest lot, which no sheet holds yet: a lot on a sheet is locked.
    Recordset lot = gBase().AbrirRecordset(
        "SELECT TOP 1 ID, Dte, FechaDte, patente FROM X_KQ_TROPA WHERE ISNULL(IdPlanillaMatanza, 0) = 0 ORDER BY ID DESC");
    require(!lot.Eof(), "a lot without a sheet");
    const qint64 id = lot["ID"].toInteger();
    const QString date = regional::formatDate(lot["FechaDte"].toDate());
    const QString dte = lot["Dte"].toText().trimmed();
    const QString plate = lot["patente"].toText().trimmed() == "AA000AA" ? "AB111BB" : "AA000AA";
    const double taken = timed([&] {
        enter(screen, kDateBox, date);
        enter(screen, "Dte", dte);
        enter(screen, kPlateBox, plate);
        press(Qt::Key_F2);
        paint(screen);
    });
    require(stored(QString("SELECT patente FROM X_KQ_TROPA WHERE ID = %1").arg(id)) == plate, "the lot was not saved");
    return taken;
}

/// The lot screen of the big plant on its tab "Consulta".
Form& lotList() {
    Form& screen = lotScreen(kBigPlant);
    auto& tabs = control<QTabWidget>(screen, "SSTab1");
    tabs.setCurrentIndex(1);
    paint(screen);
    return screen;
}

void loadList(Form& screen) {
    control<QAbstractButton>(screen, "cmdCargarPLanilla").click();
    paint(screen);
}

/// Opens the lookup of the DT-e on the screen, and gives the rows that it listed once it was painted, and the
/// milliseconds that it took.
std::pair<int, double> lookUpOn(Form& screen) {
    // A date opens the DT-e, whose lookup then lists the lots.
    enter(screen, kDateBox, regional::formatDate(QDate::currentDate()));
    require(QApplication::focusWidget() == &box(screen, "Dte"), "the DT-e is not open");

    double taken = 0;
    int listed = 0;
    QElapsedTimer clock;
    // Runs inside the lookup's own event loop, which no exception may cross.
    std::function<void()> whenShown = [&] {
        QWidget* window = QApplication::activeModalWidget();
        const auto* list = window ? window->findChild<FlexGrid*>("ListView1") : nullptr;
        if (!list) {
            QTimer::singleShot(0, whenShown);
            return;
        }
        paint(*window);
        taken = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        listed = list->Rows() - list->FixedRows();
        window->close();
    };
    clock.start();
    QTimer::singleShot(0, whenShown);
    press(Qt::Key_F5);
    return {listed, taken};
}

/// The statements of the two floors below, in SQLite's text, as the bench hands them on.
constexpr auto kListStatements = "FAENA_BENCH_LIST_STATEMENTS";
constexpr auto kLookupStatements = "FAENA_BENCH_LOOKUP_STATEMENTS";

} // namespace

double lotSave() {
    return saveLotOn(kBigPlant);
}

double smallLotSave() {
    return saveLotOn(kSmallPlant);
}

void prepareListLots() {
    Form* screen = nullptr;
    const QStringList sent = capturedBatches([&] { screen = &lotList(); }, [&] { loadList(*screen); });
    // The count and the page come last, after the settings of the list.
    handOnStatements(kListStatements, storedDateQueries(plant(kBigPlant), sent.mid(sent.size() - 2)));
}

double listLots() {
    Form& screen = lotList();
    const FlexGrid& list = grid(*control<QTabWidget>(screen, "SSTab1").currentWidget(), "MSFlexGrid1");
    const double taken = timed([&] { loadList(screen); });
    require(list.Rows() > list.FixedRows(), "the list is empty");
    return taken;
}

double bareListLots() {
    return bareListing(plant(kBigPlant), handedOn(kListStatements));
}

void prepareLookUpLots() {
    Form* screen = nullptr;
    const QStringList sent =
        capturedBatches([&] { screen = &lotScreen(kSmallPlant); }, [&] { std::ignore = lookUpOn(*screen); });
    // The list's statement comes last, after the settings of the lookup.
    handOnStatements(kLookupStatements, storedDateQueries(plant(kSmallPlant), {sent.last()}));
}

double lookUpLots() {
    const auto [listed, taken] = lookUpOn(lotScreen(kSmallPlant));
    const qint64 lots = gBase().AbrirRecordset("SELECT COUNT(*) FROM X_KQ_TROPA")[0].toInteger();
    require(listed == std::min<qint64>(lots, kLookupRows), QString("the lookup listed %1 lots").arg(listed));
    return taken;
}

double bareLookUpLots() {
    return bareListing(plant(kSmallPlant), handedOn(kLookupStatements));
}

} // namespace bench
