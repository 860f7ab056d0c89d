#pragma once

// What the measures share: a plant, a logged-in program, a clock and a way to work a screen.

#include "platform/text/Error.h"

#include <QWidget>

#include <functional>

namespace bench {

inline constexpr int kBigPlant = 1'000'000;
/// A plant three times as big, to show how the listings grow.
inline constexpr int kHugePlant = 3'000'000;
inline constexpr int kSmallPlant = 10'000;

/// The name of the sample plant of that many halves. It is made in the program folder on first use, and kept.
QString plant(int halves);

/// What starts the program on that plant, as an administrator. The first call of a run saves a user of its own, and
/// the processes that the run starts inherit it.
QString launchString(const QString& database);
/// Removes the users that this process saved, whether it runs the whole bench or one side alone.
void forgetUsers();
/// Runs the program's start-up with it.
void logIn(const QString& database);

/// The milliseconds that `work` takes.
double timed(const std::function<void()>& work);

/// Shows the window at the size of a small desktop, and paints it.
void present(QWidget& window);
/// Handles what is pending, and paints the window.
void paint(QWidget& window);

/// Throws unless the measure did its work: a failure must not pass for speed.
void require(bool done, const QString& what);

template <class Control>
Control& control(const QWidget& screen, const QString& name) {
    auto* found = screen.findChild<Control*>(name);
    if (!found)
        throw Error(errors::kInvalidArgument, "no control " + name);
    return *found;
}

} // namespace bench
