#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class LookupList;
class QLineEdit;

/// The strip above a lookup list, with a search box over each column. Typing in a box selects the first row whose
/// cell starts with its text.
class SearchBoxes : public QWidget {
public:
    explicit SearchBoxes(LookupList& list);

    /// Gives each of the list's columns its box. Those that it had keep their text.
    void matchColumns();

    QLineEdit& box(int column) const { return *m_boxes.at(static_cast<size_t>(column - 1)); }
    /// The column whose box last had the focus.
    int activeColumn() const { return m_active; }
    QLineEdit& active() const { return box(m_active); }

    /// Selects the row that the box of `column` asks for; without one the selection stays.
    void search(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addBox();
    void place();

    LookupList& m_list;
    std::vector<QLineEdit*> m_boxes;
    int m_active = 1;
};
