// The floor of the program's start: Qt, the plant's database opened with SQLite alone and its schema read, the one
// synced commit of the access row, and a window with as many labels, boxes, buttons and tool buttons as the lot screen
// shows, each with its text, painted. Run by faena-bench as `empty-window FILE LABELS BOXES BUTTONS TOOLS`, it prints
// the milliseconds since its launch and its megabytes, as the bench's other sides do.

#include "faena-bench/Launch.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kColumns = 8;
constexpr qint64 kMsPerDay = 86'400'000;

bool run(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Opens the file, reads its schema and commits the access row, synced; false on any failure.
bool logAccess(const QByteArray& file) {
    sqlite3* database = nullptr;
    bool done = sqlite3_open_v2(file.constData(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
                    SQLITE_OK &&
                run(database, "PRAGMA synchronous = FULL");
    sqlite3_stmt* insert = nullptr;
    done = done && sqlite3_prepare_v2(database,
                                      "INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Tarea, Ingreso, "
                                      "NombreUsuario) VALUES ('BENCH', 'BENCH', 'FRMTROPAABM', '', ?, 'bench')",
                                      -1, &insert, nullptr) == SQLITE_OK;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 stored = now.date().toJulianDay() * kMsPerDay + now.time().msecsSinceStartOfDay();
    done = done && sqlite3_bind_int64(insert, 1, stored) == SQLITE_OK && run(database, "BEGIN IMMEDIATE") &&
           sqlite3_step(insert) == SQLITE_DONE && run(database, "COMMIT");
    sqlite3_finalize(insert);
    sqlite3_close(database);
    return done;
}

template <class Control>
void add(QGridLayout& grid, int count, const QString& text) {
    for (int made = 0; made < count; ++made) {
        auto* control = new Control;
        control->setText(QString("%1 %2").arg(text).arg(made + 1));
        const int place = grid.count();
        grid.addWidget(control, place / kColumns, place % kColumns);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6 || !logAccess(QFile::encodeName(arguments[1])))
        return EXIT_FAILURE;

    QWidget window;
    auto* grid = new QGridLayout(&window);
    add<QLabel>(*grid, arguments[2].toInt(), "Etiqueta");
    add<QLineEdit>(*grid, arguments[3].toInt(), "Texto");
    add<QPushButton>(*grid, arguments[4].toInt(), "Boton");
    add<QToolButton>(*grid, arguments[5].toInt(), "Herramienta");
    window.resize(1366, 740);
    window.show();
    QApplication::processEvents();
    window.repaint();
    std::printf("%.3f %d\n", bench::millisecondsSinceLaunch(), bench::peakMegabytes());
    return EXIT_SUCCESS;
}
