#include "platform/os/SharedLibrary.h"
#include "platform/text/Error.h"

#include <QFile>

#include <cmath>

using Sine = double (*)(double);

TEST(SharedLibrary, GivesTheFunctionsOfALibraryAndNamesWhatIsMissing) {
    const os::SharedLibrary maths("libm.so.6");
    EXPECT_DOUBLE_EQ(maths.function<Sine>("sin")(1.0), std::sin(1.0));

    try {
        std::ignore = maths.function<Sine>("no_such_function");
        ADD_FAILURE() << "a missing function was found";
    } catch (const Error& missing) {
        EXPECT_TRUE(missing.description().contains("no_such_function")) << missing.description().toStdString();
    }
    try {
        const os::SharedLibrary absent("libfaena_absent.so");
        ADD_FAILURE() << "a missing library was opened";
    } catch (const Error& missing) {
        EXPECT_TRUE(missing.description().contains("libfaena_absent.so")) << missing.description().toStdString();
    }
}

TEST(SharedLibrary, TheProgramsModulesStandBesideIt) {
    for (const char* name : {"faena_crypto", "faena_http", "faena_printing"})
        EXPECT_TRUE(QFile::exists(os::programModule(name))) << name;
}
