#include "app/ReportPrinter.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/reports/Report.h"
#include "support/PlantTest.h"
#include "support/PrintedReports.h"
#include "support/PrintoutQueue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>

using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr const char* kBoxList = R"(
title Cajas
source X_KQ_TROPA_ROMANEO = X_KQ_TROPA_EMPAQUE
sort id
formula A = a
formula B = b
include MEMBRETE.INC
[header]
row: Fórmulas {@A} {@B}
[detail]
row height=100: Caja {SECUENCIA}: {KG} kg
)";

class Reporte : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        os::replaceFile(os::programFile("Cajas.rpt"), kBoxList);
        exec("INSERT X_KQ_TROPA_EMPAQUE (idpreparacion, SECUENCIA, KG) VALUES (7, 1, 20.5), (7, 2, 18), (8, 3, 9)");
    }

    bool run(const QString& name, const QString& selection = {}) {
        return printer.Reporte(name, {}, selection, gState().CadenaODBC);
    }

    ReportPrinter printer;
};

} // namespace

TEST_F(Reporte, PrintsTheSelectedRowsUnderTheLetterheadAndKeepsItsEntries) {
    const PrintedReports printed;
    setSetting("NOMBRE", "Frigorífico D'Elía");
    printer.PrnOtrasFormulas({"B='dos'"}, 5);
    ASSERT_TRUE(printer.Reporte("CAJAS", {"+{X_KQ_TROPA_ROMANEO.KG}"}, "{X_KQ_TROPA_ROMANEO.idpreparacion}=7",
                                gState().CadenaODBC, {"A='uno'"}));
    EXPECT_THAT(printed.last().lines(), testing::IsSupersetOf({"Frigorífico D'Elía Cajas", "Fórmulas uno dos"}));
    EXPECT_THAT(printed.last().lines().filter("Caja "), ElementsAre("Caja 2: 18,00 kg", "Caja 1: 20,50 kg"));

    ASSERT_TRUE(printer.Reporte(home() + "/CAJAS.RPT", {""}, "", "", {""}));
    EXPECT_THAT(printed.last().lines(), Contains("Fórmulas a dos"));
    EXPECT_THAT(printed.last().lines().filter("Caja "),
                ElementsAre("Caja 1: 20,50 kg", "Caja 2: 18,00 kg", "Caja 3: 9,00 kg"));
}

TEST_F(Reporte, ReadsTheDatabaseOfItsLogon) {
    const PrintedReports printed;
    addDatabase("uid_pwd");
    ASSERT_TRUE(printer.Reporte("Cajas", {}, "", "DSN=uid_pwd; UID=uid_pwd; PWD=uid_pwd"));
    EXPECT_THAT(printed.last().lines().filter("Caja "), testing::IsEmpty());
}

TEST_F(Reporte, WhatCannotBePrintedIsToldAndPrintsNothing) {
    const PrintedReports printed;
    boxes.expect("No se encontró el reporte", Answer::Retry);
    boxes.expect("ContErr% = 0", Answer::Ignore);
    EXPECT_FALSE(run("FALTA"));

    QDir(home()).mkdir("ETIQUETA_");
    boxes.expect("No se encontró el reporte");
    EXPECT_FALSE(run(home() + "/ETIQUETA_/../Cajas.rpt"));

    boxes.expect("clasif4");
    EXPECT_FALSE(run("Cajas", "{X_KQ_TROPA_ROMANEO.clasif4}='7'"));

    os::replaceFile(os::programFile("Etiqueta.rpt"), "source X_KQ_TROPA_EMPAQUE\n[detail]\nrow: {id}");
    boxes.expect("No hay datos");
    EXPECT_FALSE(run("Etiqueta", "{X_KQ_TROPA_EMPAQUE.id}=0"));
    EXPECT_TRUE(printed.all().empty());
}

TEST_F(Reporte, WithoutAPrinterEachPrintIsAPdfOfItsOwn) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this would print on paper";
    boxes.expect(home() + "/impresos/Cajas-");
    ui::whenShown("frmVistaPrevia", [] {
        EXPECT_EQ(ui::text("lblPagina"), "Página 1 de 2");
        ui::press(Qt::Key_End);
        EXPECT_EQ(ui::text("lblPagina"), "Página 2 de 2");
        ui::click("cmdImprimir");
        ui::press(Qt::Key_Escape);
    });
    EXPECT_TRUE(run("Cajas"));

    printer.destination = ReportPrinter::Destination::Printer;
    boxes.expect(home() + "/impresos/Cajas-");
    EXPECT_TRUE(run("Cajas"));
    EXPECT_EQ(QDir(home() + "/impresos").entryList({"*.pdf"}).size(), 2);
}

// A refused print is told, whichever way it went, and Retry prints it again: through the dialog, on the report's paper.
TEST_F(Reporte, APrintThatThePrinterRefusesIsToldAndRetried) {
    if (const std::optional<QString> missing = PrintoutQueue::missing())
        GTEST_SKIP() << *missing;
    PrintoutQueue queue;
    os::replaceFile(os::programFile("Etiqueta.rpt"), "page 100 x 75\nsource X_KQ_TROPA_ROMANEO = X_KQ_TROPA_EMPAQUE\n"
                                                     "sort id\n[detail] new page\nrow: Caja {SECUENCIA}: {KG} kg\n");
    const QString refused = "Ha ocurrido el siguiente error: 9005 No se pudo imprimir en Etiquetas: la impresora no "
                            "acepta trabajos ContErr% = 0";
    queue.refuse();

    printer.destination = ReportPrinter::Destination::Printer;
    boxes.expect(refused, Answer::Abort);
    EXPECT_FALSE(run("Cajas"));

    printer.destination = ReportPrinter::Destination::Preview;
    const auto acceptDialog = [] { ui::press(Qt::Key_Return); };
    ui::whenShown("frmVistaPrevia", [&] {
        ui::whenShown("QPrintDialog", acceptDialog);
        ui::whenShown("QPrintDialog", acceptDialog);
        boxes.expect(refused, Answer::Retry, [&] { queue.accept(); });
        ui::click("cmdImprimir");
        ui::press(Qt::Key_Escape);
    });
    EXPECT_TRUE(run("Etiqueta"));

    const QStringList pdfs = queue.printed();
    ASSERT_EQ(pdfs.size(), 1);
    const std::vector<QSizeF> pages = PrintoutQueue::pageSizes(pdfs[0]);
    ASSERT_EQ(pages.size(), 3);
    for (const QSizeF& page : pages) {
        EXPECT_NEAR(page.width(), 100 * 72 / 25.4, 1);
        EXPECT_NEAR(page.height(), 75 * 72 / 25.4, 1);
    }
    EXPECT_FALSE(QDir(home() + "/impresos").exists());
}

/// The words that a window shows on its buttons, labels, frames and tabs.
QStringList wordsOf(const QWidget& window) {
    QStringList words;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            words << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            words << label->text();
        else if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
            words << frame->title();
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                words << tabs->tabText(tab);
        }
    }
    return words;
}

TEST_F(Reporte, ThePrintDialogSpeaksSpanish) {
    if (const std::optional<QString> missing = PrintoutQueue::missing())
        GTEST_SKIP() << *missing;
    const PrintoutQueue queue;
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPrintDialog dialog(&printer);
    QStringList words = wordsOf(dialog);
    ui::whenShown("", [&] {
        QWidget* properties = QApplication::activeModalWidget();
        words += wordsOf(*properties);
        properties->close();
    });
    dialog.findChild<QAbstractButton*>("properties")->click();
    EXPECT_THAT(words, testing::IsSupersetOf({"Páginas", "Impresión a doble cara", "Avanzado", "P&ropiedades"}));
    for (const char* english :
         {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding", "Advanced"})
        EXPECT_THAT(words, testing::Not(Contains(english)));
}

TEST_F(Reporte, EveryBuiltInTemplateFitsTheSchema) {
    for (const QString& name : QDir(":/reports").entryList({"*.RPT"}))
        EXPECT_NO_THROW(reports::makeReport(name, {}, [](const QString& select) { return gBase().query(select); }))
            << name;
}
