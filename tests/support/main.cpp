#include "support/OpenedDocuments.h"
#include "support/StatementShapes.h"
#include "support/TemporaryFolder.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    // First of all, so that whatever the tests make there is found, and removed, when the last of them has ended.
    const TemporaryFolder temporary;
    if (!qEnvironmentVariableIsSet("FAENA_TEST_ON_SCREEN"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    checkStatementShapes();
    int result = 0;
    {
        const auto application = makeTestApplication(argc, argv);
        // No test reaches the developer's own program folder or desktop, even one that forgets to make its own.
        const TemporaryHome home;
        const OpenedDocuments opened;
        result = RUN_ALL_TESTS();
    }
    // A test that leaves a file behind fails, so that a run leaves nothing in the system's temporary folder.
    const QStringList left = temporary.leftBehind();
    for (const QString& path : left)
        std::fprintf(stderr, "Left behind in the temporary folder: %s\n", qPrintable(path));
    return left.isEmpty() ? result : 1;
}
