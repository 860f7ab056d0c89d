#include "widgets/SideScroll.h"

#include "platform/forms/Layout.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>

SideScroll::SideScroll(const QString& name, QLayout* content) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    auto* band = new QWidget;
    content->setContentsMargins({});
    band->setLayout(content);
    setWidget(band);
    // The controls stand on the colour of whatever holds the band.
    viewport()->setAutoFillBackground(false);
    band->setAutoFillBackground(false);
    forms::followFocus(*this);
}

QSize SideScroll::sizeHint() const {
    QSize hint = widget()->sizeHint();
    if (m_barShown)
        hint.rheight() += horizontalScrollBar()->sizeHint().height();
    return hint;
}

QSize SideScroll::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void SideScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A window that grows after it was first laid out, as when it is maximized, still shows the control that had the
    // focus whole, rather than where the narrower band had scrolled to.
    if (QWidget* focused = QApplication::focusWidget(); focused && widget()->isAncestorOf(focused))
        ensureWidgetVisible(focused);
    // The bar comes and goes with the width; the height that it needs follows it.
    if (const bool shown = widget()->minimumSizeHint().width() > viewport()->width(); shown != m_barShown) {
        m_barShown = shown;
        updateGeometry();
    }
}
