#include "app/ProgressBox.h"

#include <QPainter>

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBox::DibujarProgreso(double percent, const QColor& colour, const QString& caption) {
    m_percent = std::clamp(percent, 0.0, 100.0);
    m_colour = colour;
    const int whole = qRound(m_percent);
    m_text = caption + ' ' + (whole == 0 ? QString() : QString::number(whole)) + '%';
    repaint();
}

QSize ProgressBox::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 12, line * 3 / 2};
}

void ProgressBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const auto paintPart = [&](const QRect& part, const QColor& background, const QColor& text) {
        painter.setClipRect(part);
        painter.fillRect(part, background);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    };
    paintPart(rect(), palette().color(QPalette::Base), palette().color(QPalette::Text));
    paintPart({0, 0, qRound(width() * m_percent / 100), height()}, m_colour, Qt::white);
}
