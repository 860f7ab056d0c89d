// The floor of the program's start: a process of Qt alone that paints an empty window of the lot screen's size. Run
// by faena-bench, it prints the milliseconds since its launch and, as the bench's other sides do, its megabytes.

#include "faena-bench/Launch.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(1366, 740);
    window.show();
    QApplication::processEvents();
    window.repaint();
    std::printf("%.3f 0\n", bench::millisecondsSinceLaunch());
    return 0;
}
