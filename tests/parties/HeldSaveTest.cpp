#include "db/DB_Dll.h"
#include "parties/FrmCompradores.h"
#include "platform/data/LockWait.h"
#include "support/PlantTest.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

namespace {

/// What the clerk could see while the save waited.
struct Seen {
    bool busyPointer = false;
    QString banner;
};

Seen whatIsShown() {
    Seen seen;
    seen.busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "Lbf_CtrlDisplay" && window->isVisible())
            seen.banner = window->findChild<QLabel*>("LblCtrol(2)")->text();
    }
    return seen;
}

class HeldSave : public PlantTest {};

TEST_F(HeldSave, ASaveThatWaitsForAnotherStationsLockShowsThatItWaits) {
    Connection otherStation;
    otherStation.Open(login());
    otherStation.BeginTrans();
    otherStation.Execute("INSERT INTO X_KS_COMPRADORES (codigo, nombre) VALUES ('OTRO', 'OTRA ESTACION')");

    std::optional<Seen> whileWaiting;
    QString meanwhile;
    const auto showsTheWait = data::lockWaitObserver();
    ASSERT_TRUE(showsTheWait);
    data::setLockWaitObserver([&](bool waiting) {
        showsTheWait(waiting);
        if (waiting) {
            whileWaiting = whatIsShown();
            // Whatever runs while the wait is shown finds the connection busy, and leaves the save alone.
            meanwhile = gBase().EjecutaConsultaSQL("SELECT 1").description();
            otherStation.CommitTrans();
        }
    });
    const auto restore = qScopeGuard([&] { data::setLockWaitObserver(showsTheWait); });

    forms::showScreen<FrmCompradores>();
    for (const char* typed : {"12", "DON JOSE", "30-123", "1", "77"})
        ui::enter(typed);
    ui::whenShown("Lib_FrmCons3", [] { ui::press(Qt::Key_Return); });
    ui::press(Qt::Key_F5);
    ui::press(Qt::Key_F2);

    ASSERT_TRUE(whileWaiting);
    EXPECT_TRUE(whileWaiting->busyPointer);
    EXPECT_EQ(whileWaiting->banner, "Espere por favor");
    EXPECT_THAT(meanwhile.toStdString(), testing::HasSubstr("La base de datos está ocupada"));
    EXPECT_EQ(rows("X_KS_COMPRADORES WHERE nombre IN ('DON JOSE', 'OTRA ESTACION')"), 2);
    const Seen after = whatIsShown();
    EXPECT_FALSE(after.busyPointer);
    EXPECT_EQ(after.banner, "");
}

} // namespace
