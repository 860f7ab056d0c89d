#include "articles/PictureBox.h"

#include "articles/images/Pictures.h"
#include "platform/forms/Look.h"

#include <QPainter>

namespace {

constexpr QSize kLeastSize(160, 120);

} // namespace

PictureBox::PictureBox(const QString& name) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(kLeastSize);
    forms::setColours(*this, Qt::white);
}

void PictureBox::Escalar_Imagen(const QImage& picture) {
    if (picture.isNull())
        return;
    showUnscaled(picture);
    m_fitted = true;
}

void PictureBox::showUnscaled(const QImage& picture) {
    m_picture = picture;
    m_fitted = false;
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_fitted ? EncuadrarImagen(m_picture.size(), size()) : m_picture.rect(), m_picture);
    }
    // Drawn inside the box: the style's frame straddles its edge, and at 125 % or 150 % loses the left and top
    // lines wherever the box does not start on a whole screen pixel.
    constexpr qreal kHalf = 0.5;
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRect(QRectF(rect()).adjusted(kHalf, kHalf, -kHalf, -kHalf));
}
