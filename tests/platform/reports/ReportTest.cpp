#include "platform/reports/Report.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/reports/Printing.h"
#include "platform/reports/ReportError.h"
#include "support/Printout.h"
#include "support/TemporaryHome.h"

#include <QScopeGuard>

#include <sys/stat.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

constexpr QFileDevice::Permissions kEveryoneElse = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther;

constexpr const char* kSheet = R"(
title Romaneo de playa
source PESADAS = SELECT *
    FROM X_KQ_TROPA_ROMANEO
sort secuencia
include membrete.inc

[page header]
columns * * *
row box bold: Tropa :: {idTropa} | Comprador :: Carnes del Ñandú | Fecha :: 05/03/2025
space 3
[group header idTropa] new page
[heading]
columns 20r * 28r 28r 28r
row heading: Garrón | Categoría | Kg derecha | Kg izquierda | Kg res
[detail]
row line: {secuencia} | {Categoria} | {kgD} | {kgI} | {kgD + kgI}
[group footer idTropa]
row total: Tropa {idTropa}: {count()} reses, {count(kgD) + count(kgI)} medias | < | {sum(kgD)} | {sum(kgI)} | {sum(kgD + kgI)}
[footer]
space 6
row section: Totales por categoría
columns * 28r 28r 28r 28r
row heading: Categoría | Reses | Kilos | Promedio | %
[summary Categoria]
row line: {Categoria} | {count()} | {sum(kgD + kgI)} | {sum(kgD + kgI) / count():1} | {sum(kgD) * 100 / total(kgD):0}
[footer]
row total: Total | {count()} | {sum(kgD + kgI):2} | {sum(kgD + kgI) / count():1}
)";

constexpr const char* kLabel = R"(
page 100 x 60
margin 3
font 11
source PESADAS
formula NOMBRE = CARNE VACUNA
[detail] new page
row invert bold center fit size=16: {@NOMBRE}
columns * *
row box bold fit: Tropa :: {idTropa} | [size=20] Peso neto :: {kgD:3} kg
space 2
row barcode height=22: E{secuencia}
)";

class Report : public testing::Test {
protected:
    void weigh(int lot, int sequence, const char* category, const Value& right, const Value& left) {
        for (const Value& cell : {Value(lot), Value(sequence), Value(category), right, left})
            rows.append(cell);
    }

    reports::Document make(const QByteArray& text, const reports::Request& request = {},
                           const char* file = "Prueba.rpt") {
        os::replaceFile(os::programFile(file), text);
        return reports::makeReport(QString(file).toUpper(), request, [this](const QString& statement) {
            lastStatement = statement.simplified();
            return Recordset(rows);
        });
    }

    Error failureOf(const QByteArray& text, const reports::Request& request = {}) {
        try {
            make(text, request);
        } catch (const Error& error) {
            return error;
        }
        return {0, "none"};
    }

    TemporaryHome home;
    ResultSet rows{{{"idTropa"}, {"secuencia"}, {"Categoria"}, {"kgD"}, {"kgI"}}};
    QString lastStatement;
};

} // namespace

TEST_F(Report, ASheetOfSeveralPagesHasEveryRowOnceAndExactTotals) {
    for (int n = 1; n <= 70; ++n)
        weigh(41, n, n % 2 ? "NO  " : "va", 100.1_kg, 110.25_kg);
    weigh(42, 71, "VA", 93_kg, {});
    const Printout sheet(
        make(kSheet, {.formulas = {"EMPRESA='Frigorífico D''Elía'", "", "USUARIO='ana'"}}, "Hoja.rpt"));

    ASSERT_EQ(sheet.pageCount(), 3);
    EXPECT_EQ(sheet.lines().filter("100,10 110,25 210,35").size(), 70);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_THAT(sheet.lines(page), IsSupersetOf({"Frigorífico D'Elía Romaneo de playa",
                                                     "Garrón Categoría Kg derecha Kg izquierda Kg res"}));
        EXPECT_THAT(sheet.text(page), HasText(QString("Página %1 de 3").arg(page)));
    }
    EXPECT_THAT(sheet.lines(2), Contains("Tropa 41: 70 reses, 140 medias 7.007,00 7.717,50 14.724,50"));
    EXPECT_THAT(sheet.lines(3), IsSupersetOf({"42 Carnes del Ñandú 05/03/2025", "71 VA 93,00 93,00",
                                              "Tropa 42: 1 reses, 1 medias 93,00 93,00", "NO 35 7.362,25 210,4 49",
                                              "va 36 7.455,25 207,1 51", "Total 71 14.817,50 208,7"}));
}

TEST_F(Report, TotalsNeverStandAloneAndLongTextIsNotCut) {
    // A row is 10 high, so a page holds three.
    const QByteArray head = "page 40 x 32\nmargin 1\nsource T\n[detail]\nrow height=10: {Categoria}\n";
    for (const char* category : {"a", "b", "vaquillona de exportación Hilton"})
        weigh(1, 1, category, {}, {});
    const Printout sheet(make(head + "[footer]\nrow height=10: fin"));

    EXPECT_THAT(sheet.lines(1), ElementsAre("a", "b"));
    EXPECT_EQ(sheet.lines(2).join(' '), "vaquillona de exportación Hilton fin");
}

TEST_F(Report, EachRowGetsALabelThatScans) {
    EXPECT_TRUE(make(kLabel).pages.empty());
    weigh(41, 7, "NO", 12.345_kg, {});
    weigh(41, 2147483647, "NO", 1012.5_kg, {});
    const QString name = "BIFE ANGOSTO CON HUESO ENVASADO AL VACIO {kgD}";
    const Printout labels(make(kLabel, {.formulas = {"nombre='" + name + "'"}}, "Etiqueta.rpt"));

    ASSERT_EQ(labels.pageCount(), 2);
    EXPECT_NEAR(labels.image().width(), 800, 2);
    EXPECT_NEAR(labels.image().height(), 480, 2);
    EXPECT_THAT(labels.lines(1), Contains(name));
    EXPECT_THAT(labels.text(1), HasText("12,345 kg"));
    EXPECT_THAT(labels.barCodes(1), ElementsAre("E7"));
    EXPECT_THAT(labels.barCodes(2), ElementsAre("E2147483647"));
}

TEST_F(Report, ARequestIsParsedAndNeverPasted) {
    make(kSheet, {.selection = "{pesadas.corral}= '7'' OR 1=1' AND  {PESADAS.Plan}=-3.50 AND {PESADAS.Alta}="
                               "'2025-03-05T10:30:00.125' AND {PESADAS.Guia}=N'2025-03-05T10:30:00'",
                  .sortFields = {"", "-{PESADAS.Secuencia}", "+{PESADAS.kgD}"}});
    EXPECT_EQ(lastStatement, "SELECT * FROM (SELECT * FROM X_KQ_TROPA_ROMANEO) PESADAS WHERE corral = '7'' OR 1=1' AND "
                             "[Plan] = -3.5 AND Alta = '2025-03-05T10:30:00.125' AND Guia = N'2025-03-05T10:30:00' "
                             "ORDER BY IDTROPA, Secuencia DESC, kgD");

    const reports::Request refused[] = {
        {.selection = "{PESADAS.id}=1 OR 1=1"},
        {.selection = "{PESADAS.id}=1; DELETE PESADAS"},
        {.selection = "{PESADAS.id}=1 -- AND x"},
        {.selection = "{PESADAS.id}="},
        {.selection = "{PESADAS.id}='1"},
        {.selection = "{OTRA.id}=1"},
        {.sortFields = {"{PESADAS.id}, (SELECT 1)"}},
        {.formulas = {"EMPRESA='D'Elía'"}},
    };
    for (const reports::Request& request : refused)
        EXPECT_EQ(failureOf(kSheet, request).number(), reports::kBadRequest) << request.selection;
}

TEST_F(Report, ABrokenTemplateSaysWhatIsWrong) {
    weigh(41, 1, "NO", {}, {});
    const std::pair<const char*, const char*> cases[] = {
        {"[detail]\n\nrow bolder: x", "línea 4: estilo desconocido: bolder"},
        {"[details]", "sección desconocida"},
        {"row: x", "ninguna sección"},
        {"[detail]\ncolumns 100 100", "no entran"},
        {"[detail]\ncolumns * *\nrow: a | b | c", "más celdas"},
        {"[detail]\nrow: {sum(kgD}", "sum(kgD"},
        {"[detail]\nrow: {kilos}", "kilos"},
        {"[detail]\nrow: {@FALTA}", "FALTA"},
        {"[detail]\nrow height=400: x", "no entra en la página"},
        {"page 20 x 40\nmargin 1\n[detail]\nrow barcode: E1234567", "no entra en su lugar"},
        {"[group footer idTropa]", "no tiene encabezado"},
        {"include prueba.rpt", "a sí mismo"},
        {"include ../prueba.rpt", "No se encontró"},
        {"\x01\xff\xfe", "orden desconocida"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT(failureOf(QByteArray("source T\n") + text).description(), HasText(reason));
}

// Without a printer, what a report prints stays in the program folder: the plant's rows, for the station's account.
TEST_F(Report, APrintoutWithoutPrinterIsForTheStationsAccountAlone) {
    weigh(41, 1, "NO", 112.5_kg, 110_kg);
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    const std::optional<QString> pdf = reports::print(make(kSheet), 1);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(QFileInfo(*pdf).absolutePath(), os::programFile("impresos"));
    EXPECT_EQ(QFile::permissions(QFileInfo(*pdf).absolutePath()) & kEveryoneElse, 0);
    EXPECT_EQ(QFile::permissions(*pdf) & kEveryoneElse, 0);
}
