#include "platform/forms/Layout.h"

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Look.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QMenu>
#include <QScrollArea>

#include <algorithm>

namespace forms {

namespace {

constexpr int kLineSpacing = 3;
constexpr int kItemSpacing = 6;
constexpr int kNoticeMargin = 5;
constexpr int kLeastDataLabelTwips = 900;

template <class Layout>
Layout* stacked(Items items) {
    auto* layout = new Layout;
    layout->setSpacing(kItemSpacing);
    for (const Item& item : items) {
        if (item.widget)
            layout->addWidget(item.widget, item.share);
        else if (item.layout)
            layout->addLayout(item.layout, item.share);
        else
            layout->addStretch(item.share);
    }
    return layout;
}

bool hasOwnWidth(const QWidget& widget) {
    return widget.minimumWidth() == widget.maximumWidth() || qobject_cast<const QPushButton*>(&widget);
}

} // namespace

QLabel* label(const QString& name, const QString& text) {
    auto* made = named(name, new QLabel);
    made->setTextFormat(Qt::PlainText);
    made->setText(text);
    return made;
}

QLabel* dataLabel(const QString& name, const QString& text) {
    QLabel* made = label(name, text);
    made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Replaces the width of the text as the least that the layout must give it.
    made->setMinimumWidth(scaled(kLeastDataLabelTwips));
    return made;
}

QLabel* notice(const QString& name, const QString& text, const QColor& background, const QColor& textColour) {
    QLabel* made = label(name, text);
    made->setAlignment(Qt::AlignCenter);
    made->setWordWrap(true);
    made->setMargin(kNoticeMargin);
    setBold(*made);
    setColours(*made, background, textColour);
    return made;
}

QPushButton* button(const QString& name, const QString& text, Handler click) {
    auto* made = named(name, new QPushButton(text));
    onClick(made, std::move(click));
    return made;
}

QPushButton* cancelButton(const QString& name, const QString& text, Handler click) {
    QPushButton* made = button(name, text, std::move(click));
    skipLeaveCheck(*made);
    return made;
}

QCheckBox* checkBox(const QString& name, const QString& text, Handler toggled) {
    auto* made = named(name, new QCheckBox(text));
    if (toggled)
        on(made, &QCheckBox::toggled, made, std::move(toggled));
    return made;
}

QRadioButton* option(const QString& name, const QString& text, Handler chosen) {
    auto* made = named(name, new QRadioButton(text));
    if (chosen) {
        on(made, &QRadioButton::toggled, made, [chosen = std::move(chosen)](bool selected) {
            if (selected)
                chosen();
        });
    }
    return made;
}

QComboBox* dropList(const QString& name, const QStringList& items) {
    auto* made = named(name, new QComboBox);
    made->addItems(items);
    return made;
}

QLineEdit* textBox(const QString& name, int widthTwips) {
    auto* made = named(name, new QLineEdit);
    if (widthTwips > 0)
        made->setFixedWidth(scaled(widthTwips));
    return made;
}

QAction* menuItem(QMenu* menu, const QString& name, const QString& text, Handler click) {
    QAction* made = named(name, menu->addAction(text));
    onClick(made, std::move(click));
    return made;
}

Item::Item(BoundBox& box) : widget(box.widget()) {}

Item::Item(const QString& caption) : widget(label({}, caption)) {}

Item grow(Item item, int share) {
    item.share = share;
    return item;
}

QHBoxLayout* row(Items items) {
    return stacked<QHBoxLayout>(items);
}

QVBoxLayout* column(Items items) {
    return stacked<QVBoxLayout>(items);
}

QGridLayout* fields(std::initializer_list<Items> lines) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kItemSpacing);
    grid->setVerticalSpacing(kLineSpacing);
    int columns = 1;
    for (const Items& items : lines)
        columns = std::max(columns, static_cast<int>(items.size()));
    int line = 0;
    for (const Items& items : lines) {
        int place = 0;
        for (const Item& item : items) {
            const int span = &item == items.end() - 1 ? columns - place : 1;
            if (item.widget)
                grid->addWidget(item.widget, line, place, 1, span,
                                hasOwnWidth(*item.widget) ? Qt::AlignLeft : Qt::Alignment());
            else if (item.layout)
                grid->addLayout(item.layout, line, place, 1, span);
            if (item.share > 0)
                grid->setColumnStretch(place, item.share);
            ++place;
        }
        ++line;
    }
    grid->setColumnStretch(columns - 1, std::max(1, grid->columnStretch(columns - 1)));
    return grid;
}

QGroupBox* frame(const QString& name, const QString& title, QLayout* content) {
    auto* made = named(name, new QGroupBox(title));
    made->setLayout(content);
    return made;
}

QWidget* panel(const QString& name, QLayout* content) {
    auto* made = named(name, new QWidget);
    content->setContentsMargins({});
    made->setLayout(content);
    return made;
}

void tabOrder(Items controls) {
    QWidget* previous = nullptr;
    for (const Item& control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control.widget);
        previous = control.widget;
    }
}

namespace {

class ScrollingPart : public QScrollArea {
public:
    QSize sizeHint() const override {
        const QSize frame(2 * frameWidth(), 2 * frameWidth());
        return widget() ? widget()->sizeHint() + frame : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override { return {}; }
};

} // namespace

QScrollArea* scrolling(const QString& name, QLayout* content) {
    auto* area = named(name, new ScrollingPart);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* controls = new QWidget;
    controls->setLayout(content);
    area->setWidget(controls);
    // The controls stand on the colour of whatever holds them.
    area->viewport()->setAutoFillBackground(false);
    controls->setAutoFillBackground(false);
    followFocus(*area);
    return area;
}

void followFocus(QScrollArea& area) {
    on(qApp, &QApplication::focusChanged, &area, [&area](QWidget* /*from*/, QWidget* to) {
        if (to && area.widget() && area.widget()->isAncestorOf(to) && QApplication::mouseButtons() == Qt::NoButton)
            area.ensureWidgetVisible(to);
    });
}

} // namespace forms
