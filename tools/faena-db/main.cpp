#include "faena-db/Commands.h"
#include "platform/os/Terminal.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return dbtool::run(QCoreApplication::arguments().mid(1), {std::cin, std::cout, std::cerr, os::inputIsTerminal()});
}
