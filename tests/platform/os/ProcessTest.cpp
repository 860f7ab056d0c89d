#include "platform/os/Process.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Error.h"
#include "support/OpenedDocuments.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(Process, ArgumentsArriveUntouchedAndFailuresAreTold) {
    const TemporaryHome home;
    const QString script = os::programFile("otro programa");
    os::replaceFile(script, "#!/bin/sh\nprintf %s \"$1\" > \"$0.out\"\nexit 3\n");
    EXPECT_THROW(os::startProgram(script), Error);
    EXPECT_THROW(os::runProgram(script), Error);

    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    const char* argument = "@Server=a b; $(false) \"x\" *";
    EXPECT_EQ(os::runProgram(script, {argument}), 3);
    EXPECT_EQ(os::readFile(script + ".out"), argument);
}

TEST(Opener, TellsFilesFromAddresses) {
    const OpenedDocuments opened;
    const QStringList targets{"/tmp/Libro #1 100%.xlsx", "https://example.org/search?q=a+b%26c"};
    for (const QString& target : targets)
        UtilSistema::EjecutarShell(target);
    EXPECT_EQ(opened.targets(), targets);
}
