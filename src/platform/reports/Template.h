#pragma once

// A report template as read from its file. The format is described in reports/README.md.

#include "platform/reports/Phrase.h"

#include <QMap>
#include <QSizeF>
#include <QStringList>

#include <vector>

namespace reports {

/// Lengths are millimetres; font sizes are points.
struct Style {
    double fontSize = 0;
    double minHeight = 0;
    Qt::AlignmentFlag align = Qt::AlignLeft;
    bool bold = false;
    bool fit = false; ///< stays on one line, in smaller letters if it must
    bool barCode = false;
    bool shade = false;
    bool invert = false;
    bool box = false;
    bool lineAbove = false;
    bool lineBelow = false;
};

struct Cell {
    double left = 0; ///< from the left margin
    double width = 0;
    Style style;
    Phrase caption;
    Phrase text;
};

struct Row {
    std::vector<Cell> cells;
    double minHeight = 0;
};

struct Band {
    enum class Kind {
        PageHeader,
        Header,
        GroupHeader,
        Heading,
        Detail,
        GroupFooter,
        Summary,
        Footer,
        PageFooter,
    };

    Kind kind = Kind::Detail;
    QStringList keys; ///< the fields of a group or a summary
    bool newPage = false;
    std::vector<Row> rows;
};

struct SortField {
    QString name;
    bool descending = false;
};

struct Template {
    QString name; ///< the file's, without folder or extension
    QString title;
    QSizeF pageSize{210, 297};
    double margin = 12;
    /// What selections call the rows.
    QString sourceName;
    /// The table or SELECT that goes by that name; empty when it is the table's own.
    QString source;
    std::vector<SortField> sort;
    QMap<QString, QString> formulas; ///< default values, by upper-case name
    std::vector<Band> bands;         ///< in the file's order

    std::vector<const Band*> bandsOf(Band::Kind kind) const;
};

/// Reads the template `file`: a full path, or a file name that is sought in the program folder and
/// then among the built-in templates. Case is ignored. Throws Error when it is missing or broken.
Template loadTemplate(const QString& file);

} // namespace reports
