#include "platform/reports/Report.h"

#include "platform/reports/BandDrawing.h"
#include "platform/reports/Pagination.h"
#include "platform/reports/Template.h"
#include "platform/text/Regional.h"

#include <numeric>

namespace reports {
namespace {

using enum Band::Kind;
using Rows = std::span<const int>;

/// Walks the rows and draws each band that they call for, as one long strip.
class Composer {
public:
    Composer(const Template& layout, const Data& data)
        : m_layout(layout), m_data(data), m_groups(layout.bandsOf(GroupHeader)) {}

    std::vector<Block> compose() {
        for (const Band* band : m_layout.bandsOf(Header))
            add(*band, m_data.rows).keepWithNext = true;
        addGroups(0, m_data.rows);
        addClosing();
        return std::move(m_blocks);
    }

private:
    Block& add(const Band& band, Rows rows, int rowNumber = 0) {
        return m_blocks.emplace_back(Block{.drawing = drawBand(band, {&m_data, rows, rowNumber}),
                                           .firstRow = rows.first(rows.empty() ? 0 : 1),
                                           .newPage = band.newPage});
    }

    /// Compared as the database compares them: without regard to case or padding.
    QStringList keyOf(const Band& band, int row) const {
        QStringList key;
        for (const QString& field : band.keys)
            key << m_data.cell(row, field).toText().trimmed().toCaseFolded();
        return key;
    }

    void addGroups(size_t level, Rows rows) {
        if (level == m_groups.size())
            return addDetails(rows);
        const Band& header = *m_groups[level];
        while (!rows.empty()) {
            const QStringList key = keyOf(header, rows.front());
            const auto end = std::ranges::find_if(rows, [&](int row) { return keyOf(header, row) != key; });
            const Rows group(rows.begin(), end);
            add(header, group).keepWithNext = true;
            addGroups(level + 1, group);
            for (const Band* footer : m_layout.bandsOf(GroupFooter)) {
                if (footer->keys == header.keys)
                    addAfterPrevious(*footer, group);
            }
            rows = rows.subspan(group.size());
        }
    }

    void addDetails(Rows rows) {
        const std::vector<const Band*> headings = m_layout.bandsOf(Heading);
        const std::vector<const Band*> details = m_layout.bandsOf(Detail);
        std::shared_ptr<const Drawing> heading;
        if (!headings.empty()) {
            heading = std::make_shared<Drawing>(drawBands(headings, {&m_data, rows}));
            m_blocks.push_back(
                {.drawing = *heading, .firstRow = rows.first(rows.empty() ? 0 : 1), .keepWithNext = true});
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            for (const Band* band : details)
                add(*band, rows.subspan(i, 1), static_cast<int>(i) + 1).heading = heading;
        }
    }

    /// Totals never stand alone at the top of a page.
    void addAfterPrevious(const Band& band, Rows rows) {
        if (!m_blocks.empty())
            m_blocks.back().keepWithNext = true;
        add(band, rows);
    }

    void addClosing() {
        for (const Band& band : m_layout.bands) {
            if (band.kind == Footer)
                addAfterPrevious(band, m_data.rows);
            else if (band.kind == Summary)
                addSummary(band);
        }
    }

    void addSummary(const Band& band) {
        QMap<QStringList, std::vector<int>> rowsByKey;
        for (const int row : m_data.rows) {
            QStringList key = keyOf(band, row);
            for (QString& part : key) {
                if (regional::isDigits(part))
                    part = part.rightJustified(std::numeric_limits<qint64>::digits10 + 1); // 9 before 10
            }
            rowsByKey[key].push_back(row);
        }
        for (const std::vector<int>& rows : std::as_const(rowsByKey)) {
            addAfterPrevious(band, rows);
            m_blocks.back().firstRow = Rows(m_data.rows).subspan(static_cast<size_t>(rows.front()), 1);
        }
    }

    const Template& m_layout;
    const Data& m_data;
    std::vector<const Band*> m_groups;
    std::vector<Block> m_blocks;
};

/// A field that the source lacks is the template's fault whether or not this run would have reached it.
void checkFields(const Template& layout, const Data& data) {
    for (const Band& band : layout.bands) {
        drawBand(band, {&data});
        for (const QString& key : band.keys)
            data.cell(std::nullopt, key);
    }
}

} // namespace

Document makeReport(const QString& file, const Request& request, const RowReader& read) {
    const Template layout = loadTemplate(file);
    Data data;
    data.formulas = formulasFor(layout, request);
    data.printedAt = QDateTime::currentDateTime();
    Recordset rows = read(statementFor(layout, request));
    data.cell = [&rows](std::optional<int> row, const QString& field) {
        const int column = rows.indexOf(field);
        if (!row)
            return Value();
        rows.setAbsolutePosition(*row + 1);
        return rows[column];
    };
    data.rows.resize(static_cast<size_t>(rows.RecordCount()));
    std::iota(data.rows.begin(), data.rows.end(), 0);

    checkFields(layout, data);
    return {layout.name, layout.title, layout.pageSize, paginate(Composer(layout, data).compose(), layout, data)};
}

} // namespace reports
