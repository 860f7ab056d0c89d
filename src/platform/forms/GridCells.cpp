#include "platform/forms/GridCells.h"

#include <algorithm>

namespace {

constexpr char kCellEnd = '\xFF';

/// Where the cell of `column` begins; the columns before it must be there.
size_t startOf(const std::string& texts, int column) {
    size_t start = 0;
    for (int passed = 0; passed < column; ++passed)
        start = texts.find(kCellEnd, start) + 1;
    return start;
}

} // namespace

void GridCells::setRowCount(int rows) {
    m_rows.resize(static_cast<size_t>(rows));
    if (m_rows.size() < m_rows.capacity() / 4)
        m_rows.shrink_to_fit();
}

void GridCells::insertRow(int row) {
    m_rows.emplace(m_rows.begin() + row);
}

void GridCells::removeRow(int row) {
    m_rows.erase(m_rows.begin() + row);
}

void GridCells::dropColumnsFrom(int columns) {
    for (Row& row : m_rows) {
        if (row.cells > columns) {
            row.texts.resize(startOf(row.texts, columns));
            row.cells = columns;
        }
        if (std::ssize(row.styles) > columns)
            row.styles.resize(static_cast<size_t>(columns));
    }
}

void GridCells::clear() {
    m_rows = std::vector<Row>(m_rows.size());
}

QString GridCells::text(int row, int column) const {
    const Row& cells = at(row);
    if (column >= cells.cells)
        return {};
    const size_t start = startOf(cells.texts, column);
    const size_t length = cells.texts.find(kCellEnd, start) - start;
    return QString::fromUtf8(cells.texts.data() + start, static_cast<qsizetype>(length));
}

void GridCells::setText(int row, int column, const QString& text) {
    Row& cells = at(row);
    const QByteArray utf8 = text.toUtf8();
    const auto length = static_cast<size_t>(utf8.size());
    if (column < cells.cells) {
        const size_t start = startOf(cells.texts, column);
        cells.texts.replace(start, cells.texts.find(kCellEnd, start) - start, utf8.constData(), length);
        return;
    }
    cells.texts.append(static_cast<size_t>(column - cells.cells), kCellEnd);
    cells.texts.append(utf8.constData(), length).push_back(kCellEnd);
    cells.cells = column + 1;
}

void GridCells::setTexts(int row, const QStringList& texts) {
    Row& cells = at(row);
    size_t length = 0;
    for (const QString& text : texts)
        length += static_cast<size_t>(text.size()) + 1;
    cells.texts.clear();
    cells.texts.reserve(length);
    cells.cells = 0;
    for (const QString& text : texts)
        setText(row, cells.cells, text);
}

CellStyle GridCells::style(int row, int column) const {
    const std::vector<CellStyle>& styles = at(row).styles;
    return column < std::ssize(styles) ? styles[static_cast<size_t>(column)] : CellStyle{};
}

CellStyle& GridCells::styleToChange(int row, int column) {
    std::vector<CellStyle>& styles = at(row).styles;
    if (column >= std::ssize(styles))
        styles.resize(static_cast<size_t>(column) + 1);
    return styles[static_cast<size_t>(column)];
}

void GridCells::sort(int firstRow, int column, Qt::SortOrder order) {
    std::vector<std::pair<QString, Row>> keyed;
    for (int row = firstRow; row < rowCount(); ++row) {
        // Decomposed, so that an accented letter stands beside its plain one.
        QString key = text(row, column).toCaseFolded().normalized(QString::NormalizationForm_D);
        keyed.emplace_back(std::move(key), std::move(at(row)));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    for (auto& [key, row] : keyed)
        at(firstRow++) = std::move(row);
}
