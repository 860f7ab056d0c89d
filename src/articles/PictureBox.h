#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include <QFrame>
#include <QImage>

/// The preview of the article's picture.
class PictureBox : public QFrame {
public:
    explicit PictureBox(const QString& name);

    const QImage& picture() const { return m_picture; }
    /// Shows the picture fitted and centred; a null one leaves the box as it is.
    void Escalar_Imagen(const QImage& picture);
    void showUnscaled(const QImage& picture);
    void clear() { showUnscaled({}); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_fitted = false;
};
