#pragma once

// A report laid out on pages, ready for any printer. Lengths are millimetres.

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace reports {

inline constexpr double kMmPerInch = 25.4;

struct Font {
    double size = 0; ///< points
    bool bold = false;

    double widthOf(const QString& text) const;
    double lineHeight() const;
    double ascent() const;
};

/// What is printed on a page, or on a strip of one.
struct Drawing {
    struct Fill {
        QRectF area;
        QColor color;
    };
    struct Text {
        QPointF baseline;
        QString text;
        Font font;
        QColor color;
    };

    std::vector<Fill> fills;
    std::vector<Text> texts; ///< over the fills
    double height = 0;

    /// Adds `other` with its top left corner at `at`.
    void place(const Drawing& other, QPointF at);
    void paint(QPainter& painter, double dotsPerMmAcross, double dotsPerMmDown) const;
};

struct Document {
    QString name; ///< the template's
    QString title;
    QSizeF pageSize;
    std::vector<Drawing> pages;
};

} // namespace reports
