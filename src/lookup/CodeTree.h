#pragma once

#include <QHash>
#include <QTreeWidget>

#include <vector>

/// Codes with their descriptions under one root, whose code is empty. Ticking a node ticks those below it.
class CodeTree : public QTreeWidget {
public:
    explicit CodeTree(bool checkBoxes);

    /// Leaves only the root.
    void restart();
    /// Throws when the code is in the tree already, or the parent is not.
    void addUnder(const QString& parentCode, const QString& code, const QString& description);
    /// Hangs the code under the longest one in the tree that it starts with, letter case aside.
    void addByPrefix(const QString& code, const QString& description);

    /// Selects the first node whose code or description starts with `text`; without one the selection stays.
    void search(const QString& text);
    QString selectedCode() const;
    /// In the order of adding.
    QStringList tickedCodes() const;

private:
    void add(QTreeWidgetItem* parent, const QString& code, const QString& text);
    void spreadTick(QTreeWidgetItem& changed);

    bool m_checkBoxes;
    bool m_spreading = false;
    std::vector<QTreeWidgetItem*> m_nodes;
    QHash<QString, QTreeWidgetItem*> m_byCode;
    /// The first node of each code in capitals.
    QHash<QString, QTreeWidgetItem*> m_byUpperCode;
};
