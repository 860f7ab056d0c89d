#pragma once

// An invented plant whose rows agree with each other, so that every screen has something to show.

#include <QDate>
#include <QString>

namespace sample {

inline constexpr int kDefaultHalves = 2000;
inline constexpr int kMostHalves = 20'000'000;

/// Fills a new embedded database with about `halves` half carcasses, slaughtered over a few weeks or up to five
/// years that end on `today`. The same size and day give the same rows. All or nothing; throws Error, also when the
/// database has been used.
void fillPlant(const QString& database, int halves, QDate today);

} // namespace sample
