#pragma once

#include <QApplication>

/// The application object of the program, its tools and its tests: Spanish texts, the common look, the forms' key
/// preview, and the last defence against an exception that a handler let out.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
