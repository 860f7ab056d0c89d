#include "platform/forms/GridCells.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr char kCellEnd = '\xFF';
constexpr qsizetype kUsualRowBytes = 2048;
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

/// Where the cell of `column` begins; the columns before it must be there.
size_t startOf(const std::string& texts, int column) {
    size_t start = 0;
    for (int passed = 0; passed < column; ++passed)
        start = texts.find(kCellEnd, start) + 1;
    return start;
}

} // namespace

CellNumber CellNumber::ofDay(int column, QDate day, QTime time) {
    const qint64 seconds = day.toJulianDay() * kSecondsPerDay + time.msecsSinceStartOfDay() / 1000;
    return {column, static_cast<double>(seconds), Shown::Day};
}

QDate CellNumber::day() const {
    return QDate::fromJulianDay(static_cast<qint64>(value) / kSecondsPerDay);
}

QTime CellNumber::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(static_cast<qint64>(value) % kSecondsPerDay * 1000));
}

void GridCells::setRowCount(int rows) {
    m_rows.resize(static_cast<size_t>(rows));
}

void GridCells::insertRow(int row) {
    m_rows.emplace(m_rows.begin() + row);
}

void GridCells::removeRow(int row) {
    m_rows.erase(m_rows.begin() + row);
}

void GridCells::dropColumnsFrom(int columns) {
    for (int index = 0; index < rowCount(); ++index) {
        Row& row = toChange(index);
        if (row.cells > columns) {
            row.texts.resize(startOf(row.texts, columns));
            row.cells = columns;
        }
        std::erase_if(row.styles, [columns](const StyledCell& cell) { return cell.column >= columns; });
        std::erase_if(row.numbers, [columns](const CellNumber& cell) { return cell.column >= columns; });
    }
}

void GridCells::clear() {
    m_rows = std::deque<Slot>(m_rows.size());
    setSource({});
}

void GridCells::setSource(RowSource source) {
    for (int row = 0; m_source && row < rowCount(); ++row) {
        if (slot(row).number != kNoNumber)
            toChange(row);
    }
    m_source = std::move(source);
    m_made = {};
    m_madeNumber = kNoNumber;
}

const GridCells::Row& GridCells::at(int row) const {
    const auto& [own, number] = slot(row);
    if (own)
        return *own;
    if (number != m_madeNumber) {
        const GridRow made = number == kNoNumber ? GridRow{} : m_source(number);
        encode(m_made, made.texts);
        m_made.styles.clear();
        for (const auto& [column, colour] : made.backgrounds)
            m_made.styles.push_back({column, {.background = colour.rgb()}});
        m_made.numbers = made.numbers;
        m_madeNumber = number;
    }
    return m_made;
}

GridCells::Row& GridCells::toChange(int row) {
    Slot& changing = m_rows[static_cast<size_t>(row)];
    if (!changing.row)
        changing = {changing.number == kNoNumber ? std::make_unique<Row>() : std::make_unique<Row>(at(row))};
    return *changing.row;
}

QStringList GridCells::texts(int row) const {
    if (const int number = slot(row).number; number != kNoNumber)
        return m_source(number).texts;
    const Row& cells = at(row);
    QStringList all;
    all.reserve(cells.cells);
    for (size_t start = 0, end = 0; start < cells.texts.size(); start = end + 1) {
        end = cells.texts.find(kCellEnd, start);
        all << QString::fromUtf8(cells.texts.data() + start, static_cast<qsizetype>(end - start));
    }
    return all;
}

QString GridCells::text(int row, int column) const {
    const Row& cells = at(row);
    if (column >= cells.cells)
        return {};
    const size_t start = startOf(cells.texts, column);
    const size_t length = cells.texts.find(kCellEnd, start) - start;
    return QString::fromUtf8(cells.texts.data() + start, static_cast<qsizetype>(length));
}

GridRow GridCells::cells(int row) const {
    if (const int number = slot(row).number; number != kNoNumber)
        return m_source(number);
    return {.texts = texts(row), .numbers = at(row).numbers};
}

void GridCells::setNumber(int row, const CellNumber& number) {
    std::vector<CellNumber>& numbers = toChange(row).numbers;
    std::erase_if(numbers, [&](const CellNumber& cell) { return cell.column == number.column; });
    numbers.push_back(number);
}

void GridCells::setText(int row, int column, const QString& text) {
    Row& cells = toChange(row);
    std::erase_if(cells.numbers, [column](const CellNumber& cell) { return cell.column == column; });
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
    Row& cells = toChange(row);
    encode(cells, texts);
    cells.numbers.clear();
}

void GridCells::encode(Row& row, const QStringList& texts) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype length = 0;
    for (const QString& text : texts)
        length += text.size() + 1;
    QVarLengthArray<char, kUsualRowBytes> buffer(encoder.requiredSpace(length));
    char* end = buffer.data();
    for (const QString& text : texts) {
        end = encoder.appendToBuffer(end, text);
        *end++ = kCellEnd;
    }
    row.texts.assign(buffer.data(), end);
    row.cells = static_cast<int>(texts.size());
}

CellStyle GridCells::style(int row, int column) const {
    const std::vector<StyledCell>& styles = at(row).styles;
    const auto found = std::ranges::find(styles, column, &StyledCell::column);
    return found == styles.end() ? CellStyle{} : found->style;
}

CellStyle& GridCells::styleToChange(int row, int column) {
    std::vector<StyledCell>& styles = toChange(row).styles;
    const auto found = std::ranges::find(styles, column, &StyledCell::column);
    return found == styles.end() ? styles.emplace_back(StyledCell{column}).style : found->style;
}

void GridCells::sort(int firstRow, int column, Qt::SortOrder order) {
    std::vector<std::pair<QString, Slot>> keyed;
    for (int row = firstRow; row < rowCount(); ++row) {
        // Decomposed, so that an accented letter stands beside its plain one.
        QString key = text(row, column).toCaseFolded().normalized(QString::NormalizationForm_D);
        keyed.emplace_back(std::move(key), std::move(m_rows[static_cast<size_t>(row)]));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    for (auto& [key, row] : keyed)
        m_rows[static_cast<size_t>(firstRow++)] = std::move(row);
}
