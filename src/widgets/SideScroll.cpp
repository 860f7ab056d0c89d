#include "widgets/SideScroll.h"

#include "platform/forms/Events.h"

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
    // Tab brings its control into sight by itself; a control that a check hands the focus back to needs this.
    // A click is left alone: scrolling under the pointer would take the release off the button that was pressed.
    forms::on(qApp, &QApplication::focusChanged, this, [this](QWidget* /*from*/, QWidget* to) {
        if (to && widget()->isAncestorOf(to) && QApplication::mouseButtons() == Qt::NoButton)
            ensureWidgetVisible(to);
    });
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
    // The bar comes and goes with the width; the height that it needs follows it.
    if (const bool shown = widget()->minimumSizeHint().width() > viewport()->width(); shown != m_barShown) {
        m_barShown = shown;
        updateGeometry();
    }
}
