#include "LotScreen.h"
#include "platform/data/embedded/Embedded.h"
#include "support/WatchedDriver.h"

#include <QRegularExpression>

namespace {

TEST_F(LotScreen, OpeningSavingAndDeletingReachTheirRowsThroughIndexes) {
    const auto batches = std::make_shared<QStringList>();
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([batches](const QString& batch) {
        *batches << batch;
        return std::nullopt;
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());
    addLot("0100", "B,NO,10,9\r\n", "IdPlanillaMatanza = 12");
    ui::closeScreens();
    forms::showScreen<frmTropaABM>();
    open("0100");
    cancel();
    open("0123");
    ui::enter("idTropa", "42");
    addHeads("B", "NO", "10", "10");
    save();
    open("0123");
    save();
    open("0123");
    confirmDeletion();

    // A write finds its rows as a query with the same condition does.
    const QRegularExpression access(R"((?:FROM|UPDATE) (X_KQ_\w+).*?( WHERE .*)?$)",
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList steps;
    for (QString batch : std::as_const(*batches)) {
        // Without the check of the row count that follows an update.
        if (const qsizetype check = batch.indexOf("\rIF @@ROWCOUNT"); check >= 0)
            batch.truncate(check);
        if (const auto found = access.match(batch); found.hasMatch()) {
            const QString query =
                batch.startsWith("SELECT") ? batch : "SELECT * FROM " + found.captured(1) + found.captured(2);
            steps << embedded::explain(kDatabase, query).steps;
        }
    }
    EXPECT_THAT(steps.filter("SEARCH"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(steps.filter("SCAN"), testing::IsEmpty());
    EXPECT_THAT(steps.filter("(Anio=?)"), testing::SizeIs(batches->filter("ANIO IS NULL").size()));
}

} // namespace
