#pragma once

// What a caller asks of a template, and the statement that comes of it. Selections, sort fields and formulas are
// parsed and written anew, never pasted; one that is malformed throws Error.

#include <QMap>
#include <QStringList>

namespace reports {

struct Template;

struct Request {
    /// "{T.field}=value AND ...", where T is the name of the template's source. Values are written as in SQL, so
    /// `sql::format` makes a selection. Blank selects every row.
    QString selection = {};
    /// "{T.field}" or "+{T.field}" sorts upwards and "-{T.field}" downwards. Blank entries are passed over.
    QStringList sortFields = {};
    /// "NAME='text'" or "NAME=number". Blank entries are passed over.
    QStringList formulas = {};
};

/// The SELECT of the report's rows, sorted by its groups, then as requested, then as the template says.
QString statementFor(const Template& layout, const Request& request);

/// The template's formulas by upper-case name, with the request's values in place of the defaults.
QMap<QString, QString> formulasFor(const Template& layout, const Request& request);

} // namespace reports
