#include "lookup/ColumnWidths.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/QueryMasks.h"
#include "platform/os/Files.h"
#include "support/Printers.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Widths = std::vector<double>;

QByteArray record(const QByteArray& caption, const QByteArray& table, const QByteArray& columns, char fill = ' ') {
    return caption.leftJustified(100, fill) + table.leftJustified(100, fill) + columns.leftJustified(500, fill) +
           QByteArray(500, fill) + "\r\n";
}

class LookupFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return m_home.path() + u'/' + name; }

private:
    TemporaryHome m_home;
};

TEST_F(LookupFiles, DefaultMasksAreWrittenOnceInTheSharedFormat) {
    setUpLookups();
    setUpLookups();
    MascarasTropa(maskFilePath(), "TA_ESTADOS");
    MascarasTropa(maskFilePath(), "x_kq_tropa");

    const QByteArray bytes = os::readFile(path("consultas.tlp"));
    ASSERT_EQ(bytes.size(), 12 * 1202);
    EXPECT_EQ(bytes.left(1202), record("ARTICULOS", "X_KR_ARTICULOS", "|DESCRIPCION|IDARTICULO|"));
    EXPECT_EQ(bytes.right(1202),
              record("TROPA", "x_kq_tropa", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|"));
    EXPECT_EQ(os::readFile(path("CONSULTASLEN.TLP")),
              "\"x_kq_tropa\",\"1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|\"\r\n");
    // The station's account alone reads them, whatever the umask lets others.
    for (const char* name : {"consultas.tlp", "CONSULTASLEN.TLP"})
        EXPECT_EQ(QFileInfo(path(name)).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0) << name;
}

TEST_F(LookupFiles, MasksOfOtherProgramsAreReadDespiteFillCaseAndDamage) {
    os::replaceFile(path("CONSULTAS.TLP"), record("A", "TABLA_A", "|A\xF1o|", '\0') +
                                               record("B", "TABLA_B", "|x|y|", '\xFF') +
                                               record("otra", "tabla_a", "|z|") + "cut short");
    setUpLookups();
    appendMasks(maskFilePath(), {{"C", "TABLA_C", "||", "kg > 1"}});

    EXPECT_FALSE(QFile::exists(path("consultas.tlp")));
    const auto masks = readMasks(gConsulta().gRutaMascaraConsultas);
    EXPECT_EQ(findMask(masks, " tabla_a ").value().columnList(), QStringList{"Año"});
    EXPECT_EQ(findMask(masks, "TABLA_B").value().filter, "");
    EXPECT_EQ(findMask(masks, "TABLA_C").value().filter, "kg > 1");
    EXPECT_FALSE(findMask(masks, "TABLA"));
}

TEST_F(LookupFiles, StoredWidthsApplyByPosition) {
    const Widths computed{1, 2, 3};
    EXPECT_EQ(LeerAnchosColumnas("T", computed), computed);

    const std::pair<QByteArray, Widths> cases[] = {
        {"\"t\",\"1529.25|1575,5|10|99|\"\r\n", {1529.25, 1575.5, 10}},
        {"\"T\",\"4|5|6|\"\r\n\"U\",\"1|1|1|\"\r\n\"T\",\"7|8|9|\"\r\n", {7, 8, 9}},
        {"\"T\",\"4|5|\"\r\n\"T\",\"7|8|9|\"\r\n", {4, 5, 3}},
        {"\xFF\r\n\"T\r\n", computed},
        {"\"T\",\"-4|x|99999999999999999999999|\"", {0, 0, 3}},
    };
    for (const auto& [bytes, expected] : cases) {
        os::replaceFile(path("consultaslen.tlp"), bytes);
        EXPECT_EQ(LeerAnchosColumnas("T", computed), expected) << bytes.toStdString();
    }
}

TEST_F(LookupFiles, SavingWidthsKeepsTheOtherTablesLines) {
    os::replaceFile(path("CONSULTASLEN.TLP"), "\"B\",\"1|\"\r\n\"a\",\"2|\"\r\n\"C\xD1\",\"3,5|\"\r\n");
    GrabarAnchosTabla("A", widthsText({1529.1884, 20}));
    EXPECT_EQ(os::readFile(path("CONSULTASLEN.TLP")),
              "\"B\",\"1|\"\r\n\"C\xD1\",\"3,5|\"\r\n\"A\",\"1529,188|20|\"\r\n");
}

} // namespace
