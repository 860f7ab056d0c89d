#include "platform/forms/Icons.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace forms {

namespace {

/// Glyphs are drawn on a square of this many units.
constexpr double kCanvas = 24;
constexpr QRgb kSlate = 0x44546A;
constexpr QRgb kGreen = 0x2E8540;
constexpr QRgb kBlue = 0x2B66B1;
constexpr QRgb kRed = 0xB8322A;
constexpr QRgb kAmber = 0xC7770A;
constexpr QRgb kGrey = 0xA8A8A8;

class Sketch {
public:
    Sketch(QPainter& painter, bool faded) : m_painter(painter), m_faded(faded) {}

    void ink(QRgb colour, const QBrush& fill = Qt::white) {
        m_painter.setPen(QPen(QColor(m_faded ? kGrey : colour), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(m_faded ? Qt::NoBrush : fill);
    }
    void line(const QList<QPointF>& points) { m_painter.drawPolyline(points); }
    void shape(const QList<QPointF>& points) { m_painter.drawPolygon(points); }
    void box(const QRectF& bounds, double radius = 1) { m_painter.drawRoundedRect(bounds, radius, radius); }
    void circle(QPointF centre, double radius) { m_painter.drawEllipse(centre, radius, radius); }
    void arc(const QRectF& bounds, int from, int degrees) { m_painter.drawArc(bounds, from * 16, degrees * 16); }

private:
    QPainter& m_painter;
    bool m_faded;
};

/// A steer's head.
void drawProgram(Sketch& s) {
    s.ink(0x8C2B24, QColor(0x8C2B24));
    s.box({1, 1, 22, 22}, 4);
    s.ink(0xFFFFFF);
    s.shape({{8.5, 9.5}, {15.5, 9.5}, {13.8, 19}, {10.2, 19}});
    s.arc({4.5, 1, 15, 8.5}, 180, 180);
    s.line({{5.5, 12.5}, {9, 11.5}});
    s.line({{18.5, 12.5}, {15, 11.5}});
}

/// Three rows of these lengths.
void drawRows(Sketch& s, QRgb colour, const std::array<double, 3>& lengths) {
    s.ink(colour, QColor(colour));
    double top = 4;
    for (const double length : lengths) {
        s.box({4, top, length, 2});
        top += 7;
    }
}

void draw(Sketch& s, Glyph glyph) {
    switch (glyph) {
    case Glyph::Program:
        return drawProgram(s);
    case Glyph::New:
        s.ink(kSlate);
        s.shape({{5, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {5, 21.5}});
        s.ink(kGreen);
        s.line({{12, 9.5}, {12, 17.5}});
        return s.line({{8, 13.5}, {16, 13.5}});
    case Glyph::Save:
        s.ink(kBlue);
        s.shape({{3.5, 3.5}, {17, 3.5}, {20.5, 7}, {20.5, 20.5}, {3.5, 20.5}});
        s.box({7.5, 3.5, 7, 5});
        return s.box({7, 13, 10, 7.5});
    case Glyph::Delete:
        s.ink(kRed);
        s.shape({{6, 6.5}, {18, 6.5}, {17, 21}, {7, 21}});
        s.line({{4, 6.5}, {20, 6.5}});
        s.line({{9.5, 6}, {9.5, 3}, {14.5, 3}, {14.5, 6}});
        s.line({{10.3, 10.5}, {10.3, 17}});
        return s.line({{13.7, 10.5}, {13.7, 17}});
    case Glyph::Cancel:
        s.ink(kAmber);
        s.line({{9, 4}, {4, 9}, {9, 14}});
        s.line({{4, 9}, {15, 9}});
        s.arc({9.5, 9, 11, 11}, -90, 180);
        return s.line({{15, 20}, {9, 20}});
    case Glyph::Search:
        s.ink(kBlue);
        s.circle({10, 10}, 6.5);
        return s.line({{15, 15}, {21, 21}});
    case Glyph::List:
        s.ink(kGreen);
        s.box({3, 4, 18, 16});
        s.line({{3, 9.3}, {21, 9.3}});
        s.line({{3, 14.6}, {21, 14.6}});
        return s.line({{9, 4}, {9, 20}});
    case Glyph::Print:
        s.ink(kSlate);
        s.box({7, 3, 10, 6});
        s.box({3, 8.5, 18, 9}, 2);
        return s.box({7, 14, 10, 7});
    case Glyph::Close:
        s.ink(kSlate);
        s.line({{12, 3.5}, {4, 3.5}, {4, 20.5}, {12, 20.5}});
        s.ink(kRed);
        s.line({{10, 12}, {21, 12}});
        return s.line({{16.5, 7.5}, {21, 12}, {16.5, 16.5}});
    case Glyph::Refresh:
        s.ink(kBlue);
        s.arc({4, 4, 16, 16}, 30, 310);
        return s.line({{20, 3}, {20, 9}, {14, 9}});
    case Glyph::Widths:
        s.ink(kSlate);
        s.line({{2, 4}, {2, 20}});
        s.line({{22, 4}, {22, 20}});
        s.ink(kBlue);
        s.line({{5.5, 12}, {18.5, 12}});
        s.line({{9, 8.5}, {5.5, 12}, {9, 15.5}});
        return s.line({{15, 8.5}, {18.5, 12}, {15, 15.5}});
    case Glyph::Ascending:
        return drawRows(s, kGreen, {4, 10, 16});
    case Glyph::Descending:
        return drawRows(s, kRed, {16, 10, 4});
    case Glyph::Unsorted:
        return drawRows(s, kSlate, {10, 16, 6});
    }
}

class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(Glyph glyph) : m_glyph(glyph) {}

    QIconEngine* clone() const override { return new GlyphEngine(m_glyph); }

    void paint(QPainter* painter, const QRect& bounds, QIcon::Mode mode, QIcon::State /*state*/) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(bounds.topLeft());
        painter->scale(bounds.width() / kCanvas, bounds.height() / kCanvas);
        Sketch sketch(*painter, mode == QIcon::Disabled);
        draw(sketch, m_glyph);
        painter->restore();
    }

    // A toolbar's buttons ask again at every repaint, for the same few sizes.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const Drawn::Key wanted{size, mode, state};
        if (const auto found = std::ranges::find(m_drawn, wanted, &Drawn::key); found != m_drawn.end())
            return found->picture;
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            paint(&painter, picture.rect(), mode, state);
        }
        m_drawn.push_back({wanted, picture});
        return picture;
    }

private:
    struct Drawn {
        struct Key {
            QSize size;
            QIcon::Mode mode;
            QIcon::State state;
            bool operator==(const Key&) const = default;
        } key;
        QPixmap picture;
    };

    Glyph m_glyph;
    std::vector<Drawn> m_drawn;
};

} // namespace

QIcon icon(Glyph glyph) {
    return QIcon(new GlyphEngine(glyph));
}

} // namespace forms
