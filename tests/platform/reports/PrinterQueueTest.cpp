#include "platform/os/Folders.h"
#include "platform/reports/Document.h"
#include "platform/reports/Printing.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/modules/PrintQueue.h"
#include "platform/text/Error.h"
#include "support/Printers.h"
#include "support/PrintoutQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>

using testing::ElementsAre;

namespace {

constexpr double kPointsPerMm = 72 / reports::kMmPerInch;

reports::Document document(const QSizeF& page, int pages) {
    reports::Document made{.name = "Prueba", .title = "Prueba de impresión", .pageSize = page, .pages = {}};
    for (int n = 1; n <= pages; ++n) {
        reports::Drawing drawing;
        drawing.fills.push_back({{5, 5, 20, 10}, Qt::black});
        drawing.texts.push_back({{5, 30}, "Página " + QString::number(n), {.size = 12}, Qt::black});
        made.pages.push_back(std::move(drawing));
    }
    return made;
}

const reports::Document kLabel = document({100, 75}, 1);
const reports::Document kSheet = document({210, 297}, 2);

testing::Matcher<QSizeF> inMillimetres(double width, double height) {
    return testing::AllOf(testing::Property("width", &QSizeF::width, testing::DoubleNear(width * kPointsPerMm, 1)),
                          testing::Property("height", &QSizeF::height, testing::DoubleNear(height * kPointsPerMm, 1)));
}

class PrinterQueue : public testing::Test {
protected:
    void SetUp() override {
        if (const std::optional<QString> missing = PrintoutQueue::missing())
            GTEST_SKIP() << missing->toStdString();
        queue.emplace();
    }

    /// What printing says went wrong; empty when it printed.
    QString failureOf(const std::function<void()>& print) {
        try {
            print();
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), reports::kPrintFailed);
            return error.description();
        }
        return {};
    }

    /// Prints through the print dialog, which `meanwhile` finds open, before it is accepted as it came.
    std::optional<QString> printAsked(const reports::Document& printed, const std::function<void()>& meanwhile = {}) {
        QWidget window;
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog && dialog->inherits("QPrintDialog"));
            asked = true;
            if (meanwhile)
                meanwhile();
            dialog->accept();
        });
        const std::optional<QString> pdf = reports::print(printed, 1, &window);
        EXPECT_TRUE(asked);
        return pdf;
    }

    std::optional<PrintoutQueue> queue;
};

} // namespace

TEST_F(PrinterQueue, EachReportComesOutOnItsOwnPaperThroughTheDialogOrNot) {
    EXPECT_EQ(reports::print(kLabel, 1), std::nullopt);
    EXPECT_EQ(printAsked(kLabel), std::nullopt);
    EXPECT_EQ(printAsked(kSheet), std::nullopt);
    const QStringList pdfs = queue->printed();
    ASSERT_EQ(pdfs.size(), 3);
    EXPECT_THAT(PrintoutQueue::pageSizes(pdfs[0]), ElementsAre(inMillimetres(100, 75)));
    EXPECT_THAT(PrintoutQueue::pageSizes(pdfs[1]), ElementsAre(inMillimetres(100, 75)));
    EXPECT_THAT(PrintoutQueue::pageSizes(pdfs[2]), ElementsAre(inMillimetres(210, 297), inMillimetres(210, 297)));

    // The dialog's own choice of a file instead of a printer.
    const QString file = QDir(os::programFile("")).filePath("elegido.pdf");
    EXPECT_EQ(printAsked(kLabel,
                         [&] {
                             QWidget* dialog = QApplication::activeModalWidget();
                             auto* printers = dialog->findChild<QComboBox*>("printers");
                             printers->setCurrentIndex(printers->count() - 1);
                             dialog->findChild<QLineEdit*>("filename")->setText(file);
                         }),
              std::nullopt);
    EXPECT_THAT(PrintoutQueue::pageSizes(file), ElementsAre(inMillimetres(100, 75)));
    EXPECT_EQ(queue->printed().size(), 3);
}

// A paused printer keeps the job for later; one that refuses it, or that is gone, prints nothing and says why.
TEST_F(PrinterQueue, OnlyAJobThatThePrinterTookCountsAsPrinted) {
    queue->pause();
    EXPECT_EQ(failureOf([] { reports::print(kLabel, 1); }), "");
    EXPECT_EQ(queue->waiting(), 1);
    queue->resume();
    EXPECT_EQ(queue->printed().size(), 1);

    queue->refuse();
    EXPECT_EQ(failureOf([] { reports::print(kLabel, 1); }),
              "No se pudo imprimir en Etiquetas: la impresora no acepta trabajos");
    EXPECT_EQ(failureOf([&] { printAsked(kLabel); }),
              "No se pudo imprimir en Etiquetas: la impresora no acepta trabajos");
    queue->refuse("sin etiquetas");
    EXPECT_EQ(failureOf([] { reports::print(kLabel, 1); }),
              "No se pudo imprimir en Etiquetas: la impresora no acepta trabajos (sin etiquetas)");
    EXPECT_EQ(queue->printed().size(), 1);
    EXPECT_FALSE(QDir(os::programFile("impresos")).exists());
}

// An instance of a printer, with options of its own, is asked for by its queue.
TEST_F(PrinterQueue, AnInstanceOfAPrinterIsThatPrinter) {
    const QByteArray instance = queue->name().toUtf8() + "/grande";
    EXPECT_EQ(queue::refusal(instance), std::nullopt);
    const int before = queue::newestJob(instance);
    EXPECT_EQ(before, 0);
    reports::print(kLabel, 1);
    EXPECT_EQ(queue::jobRefusal(instance, before), std::nullopt);
    EXPECT_EQ(queue::newestJob(instance), before + 1);
    queue->refuse();
    EXPECT_EQ(queue::refusal(instance), "la impresora no acepta trabajos");
}

TEST_F(PrinterQueue, APrinterThatGoesWhileItsDialogIsOpenIsTold) {
    struct Case {
        void (PrintoutQueue::*going)();
        const char* reason;
    };
    const Case cases[] = {
        {&PrintoutQueue::remove, "No se pudo imprimir en Etiquetas: la impresora ya no existe"},
        {&PrintoutQueue::stop, "No se pudo imprimir en Etiquetas: no se pudo conectar con el sistema de impresión"},
    };
    for (const Case& each : cases) {
        queue.reset();
        queue.emplace();
        EXPECT_EQ(failureOf([&] { printAsked(kLabel, [&] { (*queue.*each.going)(); }); }), each.reason);
    }
    EXPECT_FALSE(QDir(os::programFile("impresos")).exists());
}

// With no print system to ask, there is no printer: the pages are kept in a PDF.
TEST_F(PrinterQueue, WithThePrintSystemStoppedThePagesAreKept) {
    queue->stop();
    const std::optional<QString> pdf = reports::print(kLabel, 1);
    ASSERT_TRUE(pdf);
    EXPECT_THAT(PrintoutQueue::pageSizes(*pdf), ElementsAre(inMillimetres(100, 75)));
}
