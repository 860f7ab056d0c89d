#include "platform/reports/BandDrawing.h"

#include "platform/reports/BarCode.h"
#include "platform/reports/Template.h"

#include <algorithm>

namespace reports {
namespace {

constexpr double kSidePadding = 1.2;
constexpr double kTopPadding = 0.6;
constexpr double kCaptionSize = 6.5;
constexpr double kDefaultBarHeight = 10;
constexpr double kStrongLine = 0.25;
constexpr double kHairLine = 0.1;
constexpr QColor kShade(228, 228, 228);
constexpr QColor kHairLineColor(150, 150, 150);

QStringList wrap(const QStringList& words, const Font& font, double width) {
    QStringList lines;
    for (const QString& word : words) {
        if (!lines.isEmpty() && font.widthOf(lines.last() + ' ' + word) <= width)
            lines.last() += ' ' + word;
        else
            lines << word;
    }
    return lines;
}

/// An empty text still takes a line, so that a missing value does not move the rest of a form.
Drawing drawText(const QString& text, const Style& style, double width) {
    const Font font{style.fontSize, style.bold};
    const QString line = text.simplified();
    const QStringList lines =
        style.fit || font.widthOf(line) <= width ? QStringList{line} : wrap(line.split(' '), font, width);
    Drawing drawing;
    for (const QString& piece : lines) {
        const double wanted = font.widthOf(piece);
        const double shrink = wanted > width ? width / wanted : 1;
        const double spare = width - wanted * shrink;
        const double left = style.align == Qt::AlignRight ? spare : style.align == Qt::AlignHCenter ? spare / 2 : 0;
        const Font used{font.size * shrink, font.bold};
        const double top = drawing.height + (font.lineHeight() - used.lineHeight()) / 2;
        if (!piece.isEmpty())
            drawing.texts.push_back({{left, top + used.ascent()}, piece, used, style.invert ? Qt::white : Qt::black});
        drawing.height += font.lineHeight();
    }
    return drawing;
}

/// The bars fill the cell's height, less a line that spells them out.
Drawing drawBarCode(const QString& text, Style style, double width) {
    style.align = Qt::AlignHCenter;
    style.fit = true;
    const Drawing legend = drawText(text, style, width);
    const double barHeight =
        style.minHeight > 2 * legend.height ? style.minHeight - legend.height - 2 * kTopPadding : kDefaultBarHeight;
    Drawing drawing = text.isEmpty() ? Drawing() : drawCode128(text, {width, barHeight});
    drawing.place(legend, {0, barHeight});
    return drawing;
}

Drawing drawContent(const Cell& cell, const Scope& scope) {
    const double width = std::max(cell.width - 2 * kSidePadding, 1.0);
    Drawing content;
    if (!cell.caption.isEmpty()) {
        const Style small{
            .fontSize = kCaptionSize, .align = cell.style.align, .fit = true, .invert = cell.style.invert};
        content = drawText(cell.caption.render(scope), small, width);
    }
    const QString text = cell.text.render(scope);
    content.place(cell.style.barCode ? drawBarCode(text, cell.style, width) : drawText(text, cell.style, width),
                  {0, content.height});
    return content;
}

void decorate(Drawing& row, const Style& style, const QRectF& area) {
    const auto stroke = [&](QPointF from, QPointF to, double thickness, QColor color) {
        const double half = thickness / 2;
        row.fills.push_back({QRectF(from, to).adjusted(-half, -half, half, half), color});
    };
    if (style.shade || style.invert)
        row.fills.insert(row.fills.begin(), {area, style.invert ? QColor(Qt::black) : kShade});
    if (style.lineBelow)
        stroke(area.bottomLeft(), area.bottomRight(), kHairLine, kHairLineColor);
    if (style.box || style.lineAbove)
        stroke(area.topLeft(), area.topRight(), kStrongLine, Qt::black);
    if (style.box) {
        stroke(area.bottomLeft(), area.bottomRight(), kStrongLine, Qt::black);
        stroke(area.topLeft(), area.bottomLeft(), kStrongLine, Qt::black);
        stroke(area.topRight(), area.bottomRight(), kStrongLine, Qt::black);
    }
}

Drawing drawRow(const Row& row, const Scope& scope) {
    std::vector<Drawing> contents;
    double height = row.minHeight;
    for (const Cell& cell : row.cells) {
        contents.push_back(drawContent(cell, scope));
        height = std::max({height, cell.style.minHeight, contents.back().height + 2 * kTopPadding});
    }

    Drawing drawing;
    drawing.height = height;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const Cell& cell = row.cells[i];
        decorate(drawing, cell.style, {cell.left, 0, cell.width, height});
        const double top = cell.caption.isEmpty() ? (height - contents[i].height) / 2 : kTopPadding;
        drawing.place(contents[i], {cell.left + kSidePadding, top});
    }
    return drawing;
}

} // namespace

Drawing drawBand(const Band& band, const Scope& scope) {
    Drawing drawing;
    for (const Row& row : band.rows)
        drawing.place(drawRow(row, scope), {0, drawing.height});
    return drawing;
}

Drawing drawBands(const std::vector<const Band*>& bands, const Scope& scope) {
    Drawing drawing;
    for (const Band* band : bands)
        drawing.place(drawBand(*band, scope), {0, drawing.height});
    return drawing;
}

} // namespace reports
