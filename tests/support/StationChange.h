#pragma once

/// One case of a save that meets another station's change of the same record: what the other station wrote (SQL
/// after "UPDATE ... SET", empty for none), the box that this station then types into and what it types, what the
/// record holds afterwards, and whether this station's save was refused.
struct StationChange {
    const char* theirs;
    const char* box;
    const char* typed;
    const char* stored;
    bool refused;
};
