#pragma once

// The state of a form's controls as rows of TA_CONFIG_FORM, in the words that the sibling programs use for it.

#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

/// One stored property.
struct LayoutRow {
    QString type;
    QString name;
    QString property = {};
    /// Tells apart the rows of one control and property: a bound field, an array's index, a column's heading.
    QString dataField = {};
    QString value = {};
};

/// A text cut to what the table's key columns hold.
QString layoutKey(const QString& text);

/// The rows of one form and user, in the order they were written.
class StoredLayout {
public:
    explicit StoredLayout(std::vector<LayoutRow> rows) : m_rows(std::move(rows)) {}

    /// The value of the first row that is `sought` in all but its value.
    std::optional<QString> find(const LayoutRow& sought) const;
    /// The values of a control's property, whatever their `dataField`.
    QStringList findAll(const LayoutRow& sought) const;

private:
    std::vector<LayoutRow> m_rows;
};

std::vector<LayoutRow> controlRows(QWidget& form, bool withLists);
/// Restores the controls called `name`, or all of them when that is empty. One that fails does not stop the others.
void restoreControls(QWidget& form, const QString& name, const StoredLayout& stored);
