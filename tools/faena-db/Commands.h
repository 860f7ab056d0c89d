#pragma once

// The command line of faena-db, which stands in for the suite's own set-up. A database is an embedded one by its name,
// or any database by a launch string, which it reaches as the program does.

#include <QStringList>

#include <iosfwd>

namespace dbtool {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    /// `in` is the terminal: a password is asked for, and not shown as it is typed.
    bool interactive = false;
};

/// Gives the exit status: 0 done, 1 failed, 2 not understood.
int run(const QStringList& arguments, const Streams& streams);

} // namespace dbtool
