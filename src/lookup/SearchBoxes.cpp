#include "lookup/SearchBoxes.h"

#include "lookup/LookupList.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"

#include <QEvent>

SearchBoxes::SearchBoxes(LookupList& list) : m_list(list) {
    setObjectName("picFields");
    addBox();
    setFixedHeight(box(1).sizeHint().height());
    forms::on(&list, &FlexGrid::columnsMoved, this, [this] { place(); });
}

void SearchBoxes::matchColumns() {
    while (m_boxes.size() < m_list.columns().size())
        addBox();
    place();
}

void SearchBoxes::addBox() {
    const int column = static_cast<int>(m_boxes.size()) + 1;
    QLineEdit* added = forms::textBox(QString("CmbSearch(%1)").arg(column - 1));
    added->setParent(this);
    added->setToolTip("F5 realiza nueva busqueda");
    added->installEventFilter(this);
    forms::on(added, &QLineEdit::textChanged, this, [this, column] { search(column); });
    if (!m_boxes.empty())
        setTabOrder(m_boxes.back(), added);
    m_boxes.push_back(added);
}

void SearchBoxes::search(int column) {
    m_list.select(m_list.Busqueda(column, box(column).text()));
}

void SearchBoxes::place() {
    for (int column = 1; column <= std::ssize(m_boxes); ++column) {
        const QRect heading = column < m_list.Cols() ? m_list.cellRect(0, column) : QRect();
        box(column).setFixedWidth(heading.width());
        box(column).move(m_list.viewport()->x() + heading.x(), 0);
        box(column).setVisible(heading.width() > 0);
    }
}

void SearchBoxes::resizeEvent(QResizeEvent*) {
    place();
}

bool SearchBoxes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const int column = static_cast<int>(std::ranges::find(m_boxes, watched) - m_boxes.begin()) + 1;
    const bool focused = event->type() == QEvent::FocusIn;
    forms::setColours(box(column), focused ? Qt::cyan : Qt::white, Qt::black);
    if (focused && column < m_list.Cols()) {
        m_active = column;
        // Scrolls the column, and with it the box, into view.
        if (m_list.selectedRow())
            m_list.setCol(column);
    }
    return false;
}
