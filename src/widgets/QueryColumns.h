#pragma once

#include <QStringList>

#include <vector>

struct Field;

/// A column that a paged grid can show, search and sort.
struct QueryColumn {
    enum class Kind { Text, Date, Amount, Other };

    /// The heading.
    QString name;
    /// What a statement over the source must write for it: the name in brackets, or the expression behind an alias.
    QString expression;
    Kind kind = Kind::Text;
    /// The host's statement computes or renames it.
    bool aliased = false;
};

using QueryColumns = std::vector<QueryColumn>;

/// A field under its own name.
QueryColumn plainColumn(const Field& field);
/// The first column with that name, letter case aside; null when there is none.
const QueryColumn* findColumn(const QueryColumns& columns, const QString& name);
QStringList namesOf(const QueryColumns& columns);

/// The select list of `columns` and then the bare `key`. Sibling programs run this text from the stored choice.
QString selectList(const QueryColumns& columns, const QString& key, int dateStyle);

/// The columns of `available` that a select list names, in its order and without its closing key. Only names are
/// taken from the text, and blanks in them do not count. Empty when it names nothing but `key`.
QueryColumns chosenColumns(const QString& selectList, const QueryColumns& available, const QString& key);
