#pragma once

// How the bench launches the process of one run, and the clock of the start-up measure, which runs from that launch.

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

/// What a process of the bench printed: "milliseconds megabytes".
struct Run {
    double milliseconds = 0;
    int megabytes = 0;
};

/// Launches the program with the clock above, waits for it, and reads its line; throws when it failed. Only the
/// bench itself defines it: the other programs merely read the clock.
Run launch(const QString& program, const QStringList& arguments);

} // namespace bench
