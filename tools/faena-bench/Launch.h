#pragma once

// How the bench launches the process of one run, and the clock of the start-up measure, which runs from that launch.

#include <QFile>
#include <QStringList>

#include <chrono>

namespace bench {

/// Holds the steady clock's nanoseconds at the launch of the process that reads it.
inline constexpr auto kLaunchedVariable = "FAENA_BENCH_LAUNCHED";

inline qint64 steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The milliseconds since this process was launched; negative when it was not launched by the bench.
inline double millisecondsSinceLaunch() {
    bool known = false;
    const qint64 launched = qEnvironmentVariable(kLaunchedVariable).toLongLong(&known);
    return known ? static_cast<double>(steadyNanoseconds() - launched) / 1e6 : -1;
}

/// The most memory that this process has held. Not `getrusage`, whose figure a process inherits from the one that
/// started it.
inline int peakMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).trimmed().toInt() / 1024;
}

/// What a process of the bench printed: "milliseconds megabytes".
struct Run {
    double milliseconds = 0;
    int megabytes = 0;
};

/// Launches the program with the clock above, waits for it, and reads its line; throws when it failed. Only the
/// bench itself defines it: the other programs merely read the clock.
Run launch(const QString& program, const QStringList& arguments);
/// The most memory that a process launched so took; 0 before any. A side whose work runs in a process of its own, as
/// the start's floor does, took this, not what the process that launched it holds.
int launchedMegabytes();

/// A preparation runs in a process of its own, and hands what it found on to the runs through the environment: this
/// sets the variable here and prints it for the bench, which `takeHandedOn` sets in turn.
void handOn(const char* variable, const QByteArray& value);
/// Runs the program and sets each variable that it handed on; throws when it failed.
void takeHandedOn(const QString& program, const QStringList& arguments);

} // namespace bench
