#pragma once

#include <QString>

/// The columns of a table's default lookup.
struct TableLookup {
    QString table = {};
    /// One name, or several with commas between them.
    QString shown = {};
    QString key = {};
    /// A further column to return; may be empty.
    QString extra = {};

    friend bool operator==(const TableLookup&, const TableLookup&) = default;
};

/// The chosen row's values, without their padding; both empty when nothing was chosen.
struct TableChoice {
    QString key = {};
    QString extra = {};
};

/// The columns known for `wanted.table`; `wanted` itself for a table that is not known.
TableLookup defaultLookupOf(const TableLookup& wanted);

/// The lookup of a field whose screen has none of its own for its table. Shows nothing for an unknown table.
TableChoice ConsultaTabla(const QString& table);
/// The same, with columns for an unknown table and a finished `condition` ("WHERE ..."). Without `show` the list
/// opens only where the mask file is in use.
TableChoice ConsultaTabla(const TableLookup& wanted, const QString& condition, bool show = true);
