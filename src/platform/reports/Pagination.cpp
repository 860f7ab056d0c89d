#include "platform/reports/Pagination.h"

#include "platform/reports/BandDrawing.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/Template.h"
#include "platform/text/Error.h"

namespace reports {
namespace {

/// Sums of row heights that fill a label exactly must not overflow it by a rounding error.
constexpr double kTolerance = 0.01;
/// Stands for the page numbers while headers are only measured.
constexpr int kWidePageNumber = 9999;

class Paginator {
public:
    Paginator(const Template& layout, const Data& data) : m_layout(layout), m_data(data) {}

    void place(std::span<const Block> blocks) {
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& block = blocks[i];
            const bool startsChain = i == 0 || !blocks[i - 1].keepWithNext;
            if (m_pages.empty() || block.newPage || !fits(block.drawing.height) ||
                (startsChain && fitsOnlyOnNewPage(blocks.subspan(i))))
                startPage(block);
            if (!fits(block.drawing.height))
                throw Error(kTemplateBroken, "Una sección del reporte " + m_layout.name + " no entra en la página");
            append(block.drawing);
        }
    }

    std::vector<Drawing> finish() const {
        std::vector<Drawing> sheets;
        for (const Page& page : m_pages) {
            const Scope scope{&m_data, page.row, 0, static_cast<int>(sheets.size()) + 1,
                              static_cast<int>(m_pages.size())};
            const double margin = m_layout.margin;
            const Drawing footer = draw(Band::Kind::PageFooter, scope);
            Drawing& sheet = sheets.emplace_back();
            sheet.place(draw(Band::Kind::PageHeader, scope), {margin, margin});
            sheet.place(page.body, {margin, page.bodyTop});
            sheet.place(footer, {margin, m_layout.pageSize.height() - margin - footer.height});
        }
        return sheets;
    }

private:
    struct Page {
        std::span<const int> row;
        double bodyTop = 0;
        double room = 0;
        Drawing body = {};
    };

    Drawing draw(Band::Kind kind, const Scope& scope) const { return drawBands(m_layout.bandsOf(kind), scope); }

    bool fits(double height) const { return m_pages.back().body.height + height <= m_pages.back().room + kTolerance; }

    bool fitsOnlyOnNewPage(std::span<const Block> blocks) const {
        double height = 0;
        for (const Block& block : blocks) {
            if (block.newPage && &block != blocks.data())
                break;
            height += block.drawing.height;
            if (!block.keepWithNext)
                break;
        }
        const double heading = blocks.front().heading ? blocks.front().heading->height : 0;
        return !fits(height) && heading + height <= m_pages.back().room;
    }

    void startPage(const Block& first) {
        if (!m_pages.empty() && m_pages.back().body.height == 0)
            m_pages.pop_back();
        const Scope scope{&m_data, first.firstRow, 0, kWidePageNumber, kWidePageNumber};
        const double top = m_layout.margin + draw(Band::Kind::PageHeader, scope).height;
        const double bottom = m_layout.pageSize.height() - m_layout.margin - draw(Band::Kind::PageFooter, scope).height;
        m_pages.push_back({first.firstRow, top, bottom - top});
        if (first.heading)
            append(*first.heading);
    }

    void append(const Drawing& drawing) {
        Drawing& body = m_pages.back().body;
        body.place(drawing, {0, body.height});
    }

    const Template& m_layout;
    const Data& m_data;
    std::vector<Page> m_pages;
};

} // namespace

std::vector<Drawing> paginate(const std::vector<Block>& blocks, const Template& layout, const Data& data) {
    Paginator paginator(layout, data);
    paginator.place(blocks);
    return paginator.finish();
}

} // namespace reports
