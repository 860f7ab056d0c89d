#pragma once

#include <QApplication>

#include <memory>

/// Makes the application object of a test program. Tests of screens replace it with the program's own
/// (Operator.cpp), so that the tests of the lower floors need not link the forms.
inline std::unique_ptr<QApplication> (*makeTestApplication)(int& argc, char** argv) = [](int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
};
