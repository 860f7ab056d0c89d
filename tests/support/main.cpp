#include "support/OpenedDocuments.h"
#include "support/StatementShapes.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("FAENA_TEST_ON_SCREEN"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor Qt's own settings, where the file dialog keeps its folders and its columns' widths from one run to the next.
    const QTemporaryDir qtSettings;
    qputenv("XDG_CONFIG_HOME", qtSettings.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    // The program's statements, for the check that each of them has an Oracle form.
    if (const QString shapes = qEnvironmentVariable("FAENA_STATEMENT_SHAPES"); !shapes.isEmpty())
        recordStatementShapes(shapes);
    const auto application = makeTestApplication(argc, argv);
    // No test reaches the developer's own program folder or desktop, even one that forgets to make its own.
    const TemporaryHome home;
    const OpenedDocuments opened;
    return RUN_ALL_TESTS();
}
