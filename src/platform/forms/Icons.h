#pragma once

#include <QIcon>

namespace forms {

enum class Glyph {
    Program,
    New,
    Save,
    Delete,
    Cancel,
    Search,
    List,
    Print,
    Close,
    Refresh,
    Widths,
    Ascending,
    Descending,
    Unsorted
};

/// One of the program's own icons, drawn at whatever size is asked.
QIcon icon(Glyph glyph);

} // namespace forms
