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

void PictureBox::paintEvent(QPaintEvent* event) {
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_fitted ? EncuadrarImagen(m_picture.size(), size()) : m_picture.rect(), m_picture);
    }
    QFrame::paintEvent(event);
}
