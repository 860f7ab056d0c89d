#include "app/Workbook.h"

#include "platform/text/Error.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <utility>

namespace {

constexpr double kWidestColumn = 255;
constexpr qsizetype kLongestText = 32'767;
constexpr double kMsecsPerDay = 86'400'000;
constexpr lxw_color_t kRed = 0xFF0000;
constexpr lxw_color_t kBlue = 0x0000FF;
constexpr lxw_color_t kGrey = 0xC0C0C0;
constexpr lxw_color_t kWhite = 0xFFFFFF;

/// By `Workbook::Format`.
constexpr std::array kPatterns{"", "#,##0.00", "@", "dd/mm/yyyy", "d/m/yyyy;@", "hh:mm:ss", "dd/mm/yyyy hh:mm:ss"};

/// Days are numbered from 1 January 1900, and the numbering holds a 29 February of that year.
const QDate kFirstDay(1900, 1, 1);
constexpr qint64 kPhantomLeapDay = 60;

double serialOf(QDate day, QTime time) {
    const qint64 number = day.isValid() ? kFirstDay.daysTo(day) + 1 : 0;
    return static_cast<double>(number + (number >= kPhantomLeapDay ? 1 : 0)) +
           time.msecsSinceStartOfDay() / kMsecsPerDay;
}

/// About how many characters the number takes on screen.
int lengthOf(double number, Workbook::Format format) {
    const double size = std::abs(number);
    const int digits = size < 10 ? 1 : static_cast<int>(std::log10(size)) + 1;
    const bool amount = format == Workbook::Format::Amount;
    return (number < 0 ? 1 : 0) + digits + (amount ? (digits - 1) / 3 : 0) +
           (amount || size != std::floor(size) ? 3 : 0);
}

lxw_row_t rowOf(Workbook::Cell cell) {
    return static_cast<lxw_row_t>(cell.row);
}

lxw_col_t columnOf(Workbook::Cell cell) {
    return static_cast<lxw_col_t>(std::min(cell.column, LXW_COL_MAX));
}

} // namespace

Workbook::Workbook(const QString& path) : m_path(path) {
    // The library prints numbers through the C locale, where a decimal comma would spoil the file.
    std::setlocale(LC_NUMERIC, "C");
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    m_sheet = m_book ? workbook_add_worksheet(m_book, "Hoja1") : nullptr;
    if (!m_sheet || !workbook_add_worksheet(m_book, "Hoja2")) {
        lxw_workbook_free(m_book);
        check(LXW_ERROR_CREATING_TMPFILE);
    }
}

Workbook::~Workbook() {
    // Only closing gives back the library's temporary files.
    if (m_book)
        workbook_close(m_book);
}

void Workbook::writeText(Cell cell, QStringView text, Format format) {
    text = text.left(kLongestText);
    int& longest = column(cell.column).textLength;
    longest = std::max(longest, static_cast<int>(text.size()));
    check(worksheet_write_string(m_sheet, rowOf(cell), columnOf(cell), text.toUtf8().constData(),
                                 style(format, cell.look)));
}

void Workbook::writeNumber(Cell cell, double number, Format format) {
    if (!std::isfinite(number))
        throw overflowError();
    column(cell.column).sum += number;
    writeValue(cell, number, format, lengthOf(number, format));
}

void Workbook::writeDate(Cell cell, QDate day, QTime time, Format format) {
    const auto length = std::char_traits<char>::length(kPatterns.at(static_cast<size_t>(format)));
    if (day.isValid() && day < kFirstDay)
        writeText(cell, day.toString("dd/MM/yyyy"));
    else
        writeValue(cell, serialOf(day, time), format, static_cast<int>(length));
}

void Workbook::writeTotal(Cell cell, int firstRow) {
    std::array<char, LXW_MAX_CELL_RANGE_LENGTH> range{};
    lxw_rowcol_to_range(range.data(), static_cast<lxw_row_t>(firstRow), columnOf(cell), rowOf(cell) - 1,
                        columnOf(cell));
    Column& totalled = column(cell.column);
    totalled.valueLength = std::max(totalled.valueLength, lengthOf(totalled.sum, Format::General));
    // With its result, for the viewers that do not calculate.
    check(worksheet_write_formula_num(m_sheet, rowOf(cell), columnOf(cell),
                                      (QByteArray("=SUM(") + range.data() + ')').constData(),
                                      style(Format::General, cell.look), totalled.sum));
}

void Workbook::setColumnWidth(int column, double width) {
    this->column(column).width = width;
}

void Workbook::setColumnFormat(int column, Format format) {
    this->column(column).format = format;
}

void Workbook::close() {
    for (int index = 0; index < std::ssize(m_columns); ++index)
        applyColumn(index);
    check(workbook_close(std::exchange(m_book, nullptr)));
}

Workbook::Column& Workbook::column(int index) {
    if (index >= std::ssize(m_columns))
        m_columns.resize(static_cast<size_t>(index) + 1);
    return m_columns[static_cast<size_t>(index)];
}

lxw_format* Workbook::style(Format format, Look look) {
    lxw_format*& style = m_styles[static_cast<size_t>(look)][static_cast<size_t>(format)];
    if (style || (format == Format::General && look == Look::Plain))
        return style;
    style = workbook_add_format(m_book);
    if (format != Format::General)
        format_set_num_format(style, kPatterns.at(static_cast<size_t>(format)));
    if (look == Look::Shaded || look == Look::Heading)
        format_set_bg_color(style, look == Look::Heading ? kBlue : kGrey);
    if (look == Look::Title || look == Look::Heading)
        format_set_font_color(style, look == Look::Heading ? kWhite : kRed);
    if (look != Look::Plain && look != Look::Shaded)
        format_set_bold(style);
    if (look == Look::Heading)
        format_set_border(style, LXW_BORDER_THIN);
    return style;
}

void Workbook::writeValue(Cell cell, double value, Format format, int length) {
    Column& written = column(cell.column);
    written.valueLength = std::max(written.valueLength, length);
    check(worksheet_write_number(m_sheet, rowOf(cell), columnOf(cell), value,
                                 style(format == Format::General ? written.format : format, cell.look)));
}

void Workbook::applyColumn(int index) {
    const Column& written = column(index);
    const double given = written.width > 0 ? written.width : LXW_DEF_COL_WIDTH;
    const double width = std::max(m_fit ? written.textLength + 2.0 : given, written.valueLength + 1.0);
    const lxw_col_t at = columnOf({.column = index});
    check(worksheet_set_column(m_sheet, at, at, std::min(width, kWidestColumn), style(written.format, Look::Plain)));
}

void Workbook::check(int status) const {
    if (status == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        throw Error(errors::kOutOfRange, "El listado tiene más filas o columnas de las que caben en una planilla.");
    if (status != LXW_NO_ERROR)
        throw Error(errors::kFileAccess,
                    "No se pudo grabar el archivo " + m_path + ": " + lxw_strerror(static_cast<lxw_error>(status)));
}
