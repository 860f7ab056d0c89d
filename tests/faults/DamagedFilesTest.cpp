// A damaged mask file or report template, met on a screen.

#include "lookup/QueryMasks.h"
#include "lots/frmTropaManual.h"
#include "support/Lookups.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"

#include <QFile>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

QByteArray junk(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 256);
    return bytes;
}

class DamagedFiles : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        exec("INSERT INTO X_KQ_TROPA (IdTropa, IdPlanillaMatanza, Anio, Dte) VALUES (41, 7, 2025, 'B23')");
        exec("INSERT INTO X_KQ_TROPA_STOCK (idTropa, idPlanilla, secuencia, lado, categoria, kg) "
             "VALUES (41, 7, 1, 'D', 'NO', 110)");
        forms::showScreen<frmTropaManual>();
    }
};

TEST_F(DamagedFiles, AMaskFileOfGarbageIsKeptAndTheLookupStillLists) {
    const QByteArray garbage = junk(3000);
    write(home() + "/consultas.tlp", garbage);
    ui::Rows listed;
    lookups::cancel(&listed);
    ui::press(Qt::Key_F5);
    EXPECT_THAT(listed, testing::Contains(testing::Contains("B23")));
    QFile file(maskFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(garbage.size()), garbage);
}

TEST_F(DamagedFiles, ATemplateOfGarbageIsNamedWithItsLineAndPrintsNothing) {
    write(home() + "/RP_TROPA_MANUAL.RPT", junk(3000));
    ui::enter("idTropa", "41");
    PrintedReports printed;
    boxes.expect("RP_TROPA_MANUAL.RPT, línea 1:");
    ui::click("REPORTE");
    EXPECT_THAT(printed.all(), testing::IsEmpty());
}

} // namespace
