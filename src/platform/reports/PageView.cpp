#include "platform/reports/PageView.h"

#include "platform/reports/Document.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

constexpr int kGap = 14;
constexpr int kLineStep = 40;
constexpr double kZoomFactor = 1.25;
constexpr int kMostZoomSteps = 5;
/// Small labels are not blown up to the window's width.
constexpr double kMostUsualPixelsPerMm = 5;
constexpr QColor kDesk(120, 124, 130);

} // namespace

PageView::PageView(const Document& document, QWidget* parent) : QAbstractScrollArea(parent), m_document(document) {
    // A bar that came and went would change the width that the pages are fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
}

int PageView::currentPage() const {
    const int reach = std::min(viewport()->height(), pagePitch()) / 2;
    const QScrollBar& bar = *verticalScrollBar();
    if (bar.value() > 0 && bar.value() == bar.maximum())
        return pageCount();
    return std::min((bar.value() + reach) / pagePitch() + 1, pageCount());
}

void PageView::showPage(int page) {
    verticalScrollBar()->setValue((page - 1) * pagePitch());
}

void PageView::zoomBy(int steps) {
    const double place = static_cast<double>(verticalScrollBar()->value()) / pagePitch();
    m_zoomSteps = std::clamp(m_zoomSteps + steps, -kMostZoomSteps, kMostZoomSteps);
    updateScrollBars();
    verticalScrollBar()->setValue(qRound(place * pagePitch()));
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(viewport()->rect(), kDesk);
    const int scrolled = verticalScrollBar()->value();
    const int left = std::max(kGap, (viewport()->width() - pageSize().width()) / 2) - horizontalScrollBar()->value();
    const int last = std::min((scrolled + viewport()->height()) / pagePitch(), pageCount() - 1);
    for (int page = scrolled / pagePitch(); page <= last; ++page) {
        painter.resetTransform();
        painter.translate(left, kGap + page * pagePitch() - scrolled);
        painter.fillRect(QRect({}, pageSize()), Qt::white);
        m_document.pages[static_cast<size_t>(page)].paint(painter, pixelsPerMm(), pixelsPerMm());
    }
}

void PageView::resizeEvent(QResizeEvent*) {
    updateScrollBars();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    emit scrolled();
}

double PageView::pixelsPerMm() const {
    const double fitted = (viewport()->width() - 2 * kGap) / m_document.pageSize.width();
    return std::clamp(fitted, 1.0, kMostUsualPixelsPerMm) * std::pow(kZoomFactor, m_zoomSteps);
}

QSize PageView::pageSize() const {
    return (m_document.pageSize * pixelsPerMm()).toSize();
}

int PageView::pagePitch() const {
    return pageSize().height() + kGap;
}

int PageView::pageCount() const {
    return static_cast<int>(m_document.pages.size());
}

void PageView::updateScrollBars() {
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, pageSize().width() + 2 * kGap - viewport()->width()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, pageCount() * pagePitch() + kGap - viewport()->height()));
}

} // namespace reports
