#pragma once

// The functions that translated SQL calls, for what SQLite's own would answer differently. The
// driver registers them on every connection. Defaults and checks stored in a database name them.

#include "platform/tsql/Type.h"

#include <span>

namespace tsql {

using Arguments = std::span<const Scalar>;

struct RuntimeFunction {
    enum class Result { Integer, Text, LikeSubject, Date };

    /// T-SQL's name for it. SQLite knows it by `runtimeName`.
    const char* name = nullptr;
    /// Not called when an argument is NULL: the result is then NULL. Throws SqlError.
    Scalar (*run)(Arguments) = nullptr;
    /// A letter for each argument: text, integer, date, part of a date, or the collation, which
    /// the translator adds. Capitals may be left out. Null for the translator's own helpers.
    const char* parameters = nullptr;
    Result result = Result::Integer;
    bool deterministic = true;
};

std::span<const RuntimeFunction> runtimeFunctions();

inline QString runtimeName(const char* name) {
    return QLatin1String("tsql_") + QLatin1String(name);
}

} // namespace tsql
