// The lot screen: a save on the big plant and on the small one, and on the big plant the first page of its list and
// the lookup of its DT-e.

#include "db/DB_Dll.h"
#include "faena-bench/Bare.h"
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
/// The columns of the lots' lookup, and the id that tells lots of one DT-e apart.
constexpr auto kLookupColumns = "FechaDte, Dte, IdTropa, Patente, Chofer, NroGuia, CuitVendedor, ID";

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

} // namespace

double lotSave() {
    return saveLotOn(kBigPlant);
}

double smallLotSave() {
    return saveLotOn(kSmallPlant);
}

double listLots() {
    Form& screen = lotScreen(kBigPlant);
    auto& tabs = control<QTabWidget>(screen, "SSTab1");
    tabs.setCurrentIndex(1);
    paint(screen);
    const FlexGrid& list = grid(*tabs.currentWidget(), "MSFlexGrid1");
    const double taken = timed([&] {
        control<QAbstractButton>(screen, "cmdCargarPLanilla").click();
        paint(screen);
    });
    require(list.Rows() > list.FixedRows(), "the list is empty");
    return taken;
}

double bareListLots() {
    return bareListing(plant(kBigPlant),
                       QString("SELECT t.*, p.FECHAHORA AS FechaPlanilla, p.Usuario FROM X_KQ_TROPA t "
                               "LEFT JOIN X_KQ_TROPA_PLANILLA p ON p.IDPLANILLAMATANZA = "
                               "t.IdPlanillaMatanza ORDER BY t.FechaDte LIMIT %1")
                           .arg(kLargestPageSize));
}

double lookUpLots() {
    Form& screen = lotScreen(kBigPlant);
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
    require(listed == kLookupRows, QString("the lookup listed %1 lots").arg(listed));
    return taken;
}

double bareLookUpLots() {
    return bareListing(plant(kBigPlant),
                       QString("SELECT %1 FROM X_KQ_TROPA LIMIT %2").arg(kLookupColumns).arg(kLookupRows));
}

} // namespace bench
