#include "app/Workbook.h"

#include "platform/os/HeldInput.h"
#include "platform/os/SharedLibrary.h"
#include "platform/text/Error.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using Format = Workbook::Format;
using Look = Workbook::Look;

constexpr double kWidestColumn = 255;
constexpr qsizetype kLongestText = 32'767;
constexpr double kMsecsPerDay = 86'400'000;
constexpr lxw_color_t kRed = 0xFF0000;
constexpr lxw_color_t kBlue = 0x0000FF;
constexpr lxw_color_t kGrey = 0xC0C0C0;
constexpr lxw_color_t kWhite = 0xFFFFFF;

/// By `Workbook::Format`.
constexpr std::array kPatterns{
    "", "#,##0.00", "#,##0", "@", "dd/mm/yyyy", "d/m/yyyy;@", "hh:mm:ss", "dd/mm/yyyy hh:mm:ss", ""};
constexpr size_t kFormats = kPatterns.size();
constexpr size_t kLooks = static_cast<size_t>(Look::Total) + 1;

/// Cells handed to the writing thread at a time, and how many such batches may wait for it.
constexpr size_t kBatchCells = 4096;
constexpr size_t kWaitingBatches = 4;
constexpr std::chrono::milliseconds kWaitStep{10};

/// Days are numbered from 1 January 1900, and the numbering holds a 29 February of that year.
const QDate kFirstDay(1900, 1, 1);
constexpr qint64 kPhantomLeapDay = 60;

/// The library's functions that the workbook calls, read from it when the first workbook is made.
struct Xlsx {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_formula_num) worksheet_write_formula_num;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::lxw_rowcol_to_range) lxw_rowcol_to_range;
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_bg_color) format_set_bg_color;
    decltype(&::format_set_font_color) format_set_font_color;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_border) format_set_border;
};

const Xlsx& xlsx() {
    static const Xlsx calls = [] {
        const os::SharedLibrary library(FAENA_XLSXWRITER_LIBRARY);
        return Xlsx{library.function<decltype(&::workbook_new_opt)>("workbook_new_opt"),
                    library.function<decltype(&::workbook_add_worksheet)>("workbook_add_worksheet"),
                    library.function<decltype(&::workbook_add_format)>("workbook_add_format"),
                    library.function<decltype(&::workbook_close)>("workbook_close"),
                    library.function<decltype(&::lxw_workbook_free)>("lxw_workbook_free"),
                    library.function<decltype(&::worksheet_write_string)>("worksheet_write_string"),
                    library.function<decltype(&::worksheet_write_number)>("worksheet_write_number"),
                    library.function<decltype(&::worksheet_write_formula_num)>("worksheet_write_formula_num"),
                    library.function<decltype(&::worksheet_set_column)>("worksheet_set_column"),
                    library.function<decltype(&::lxw_rowcol_to_range)>("lxw_rowcol_to_range"),
                    library.function<decltype(&::lxw_strerror)>("lxw_strerror"),
                    library.function<decltype(&::format_set_num_format)>("format_set_num_format"),
                    library.function<decltype(&::format_set_text_wrap)>("format_set_text_wrap"),
                    library.function<decltype(&::format_set_align)>("format_set_align"),
                    library.function<decltype(&::format_set_bg_color)>("format_set_bg_color"),
                    library.function<decltype(&::format_set_font_color)>("format_set_font_color"),
                    library.function<decltype(&::format_set_bold)>("format_set_bold"),
                    library.function<decltype(&::format_set_border)>("format_set_border")};
    }();
    return calls;
}

double serialOf(QDate day, QTime time) {
    const qint64 number = day.isValid() ? kFirstDay.daysTo(day) + 1 : 0;
    return static_cast<double>(number + (number >= kPhantomLeapDay ? 1 : 0)) +
           time.msecsSinceStartOfDay() / kMsecsPerDay;
}

/// About how many characters the number takes on screen.
int lengthOf(double number, Format format) {
    const double size = std::abs(number);
    const int digits = size < 10 ? 1 : static_cast<int>(std::log10(size)) + 1;
    const bool grouped = format == Format::Amount || format == Format::Whole;
    return (number < 0 ? 1 : 0) + digits + (grouped ? (digits - 1) / 3 : 0) +
           (format == Format::Amount || (format != Format::Whole && size != std::floor(size)) ? 3 : 0);
}

/// The longest line, in characters.
int longestLine(QStringView text) {
    qsizetype longest = 0;
    for (const QStringView line : text.tokenize(u'\n'))
        longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

Error tooLarge() {
    return {errors::kOutOfRange, "El listado tiene más filas o columnas de las que caben en una planilla."};
}

lxw_row_t rowOf(int row) {
    return static_cast<lxw_row_t>(row);
}

lxw_col_t columnOf(int column) {
    return static_cast<lxw_col_t>(std::min(column, LXW_COL_MAX));
}

/// One cell, one column's settings, or the end of the file.
struct Entry {
    enum class Kind : quint8 { Text, Number, Total, Column, Close };
    Kind kind = Kind::Text;
    Format format = Format::General;
    Look look = Look::Plain;
    lxw_col_t column = 0;
    lxw_row_t row = 0;
    /// A total's first row.
    lxw_row_t from = 0;
    /// The value; a total's result; a column's width.
    double number = 0;
    QByteArray text = {};
};
using Batch = std::vector<Entry>;

/// The library's workbook, and the batches of cells on their way to it. Every call into the library runs on the
/// writing thread, in the order that the cells came; the rest is shared under the mutex.
class Library {
public:
    explicit Library(QString path) : m_path(std::move(path)) {
        // The library prints numbers through the C locale, where a decimal comma would spoil the file.
        std::setlocale(LC_NUMERIC, "C");
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = xlsx().workbook_new_opt(QFile::encodeName(m_path).constData(), &options);
        m_sheets[0] = m_book ? xlsx().workbook_add_worksheet(m_book, "Hoja1") : nullptr;
        m_sheets[1] = m_sheets[0] ? xlsx().workbook_add_worksheet(m_book, "Hoja2") : nullptr;
        if (!m_sheets[1])
            m_status = LXW_ERROR_CREATING_TMPFILE;
    }

    ~Library() { release(); }
    Q_DISABLE_COPY_MOVE(Library)

    const QString& path() const { return m_path; }

    /// The writing thread.
    void run() {
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping)
                    return;
                batch = std::move(queue.front());
                queue.pop_front();
            }
            int status = LXW_NO_ERROR;
            bool closed = false;
            for (const Entry& entry : batch) {
                if (status != LXW_NO_ERROR)
                    break;
                status = apply(entry);
                closed = closed || entry.kind == Entry::Kind::Close;
            }
            bool leaveNoFile = false;
            {
                const std::scoped_lock lock(mutex);
                m_status = status != LXW_NO_ERROR ? status : m_status;
                finished = closed || m_status != LXW_NO_ERROR;
                leaveNoFile = finished && abandoned;
            }
            written.notify_all();
            if (leaveNoFile)
                QFile::remove(m_path);
            if (finished)
                return;
        }
    }

    /// Under the mutex.
    int status() const { return m_status; }

    /// Gives back what an unfinished workbook holds, without writing its file. Not while the thread runs.
    void release() {
        if (!m_book)
            return;
        // Freeing leaves the sheets' temporary files open.
        for (lxw_worksheet* sheet : m_sheets) {
            if (sheet && sheet->optimize_tmpfile)
                std::fclose(std::exchange(sheet->optimize_tmpfile, nullptr));
        }
        xlsx().lxw_workbook_free(std::exchange(m_book, nullptr));
    }

    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable written;
    std::deque<Batch> queue;
    /// The thread has written the file, or has stopped at a failure.
    bool finished = false;
    /// The thread is to stop before its next batch.
    bool stopping = false;
    /// Nobody waits for the file any more: the thread removes it once it is written.
    bool abandoned = false;

private:
    int apply(const Entry& entry) {
        lxw_worksheet* sheet = m_sheets[0];
        switch (entry.kind) {
        case Entry::Kind::Text:
            return xlsx().worksheet_write_string(sheet, entry.row, entry.column, entry.text.constData(),
                                                 style(entry.format, entry.look));
        case Entry::Kind::Number:
            return xlsx().worksheet_write_number(sheet, entry.row, entry.column, entry.number,
                                                 style(entry.format, entry.look));
        case Entry::Kind::Total: {
            std::array<char, LXW_MAX_CELL_RANGE_LENGTH> range{};
            xlsx().lxw_rowcol_to_range(range.data(), entry.from, entry.column, entry.row - 1, entry.column);
            // With its result, for the viewers that do not calculate.
            return xlsx().worksheet_write_formula_num(sheet, entry.row, entry.column,
                                                      (QByteArray("=SUM(") + range.data() + ')').constData(),
                                                      style(Format::General, entry.look), entry.number);
        }
        case Entry::Kind::Column:
            return xlsx().worksheet_set_column(sheet, entry.column, entry.column, entry.number,
                                               style(entry.format, Look::Plain));
        case Entry::Kind::Close:
            return xlsx().workbook_close(std::exchange(m_book, nullptr));
        }
        return LXW_NO_ERROR;
    }

    lxw_format* style(Format format, Look look) {
        lxw_format*& style = m_styles[static_cast<size_t>(look)][static_cast<size_t>(format)];
        if (style || (format == Format::General && look == Look::Plain))
            return style;
        style = xlsx().workbook_add_format(m_book);
        if (const char* pattern = kPatterns.at(static_cast<size_t>(format)); *pattern)
            xlsx().format_set_num_format(style, pattern);
        if (format == Format::Lines) {
            xlsx().format_set_text_wrap(style);
            xlsx().format_set_align(style, LXW_ALIGN_VERTICAL_TOP);
        }
        if (look == Look::Shaded || look == Look::Heading)
            xlsx().format_set_bg_color(style, look == Look::Heading ? kBlue : kGrey);
        if (look == Look::Title || look == Look::Heading)
            xlsx().format_set_font_color(style, look == Look::Heading ? kWhite : kRed);
        if (look != Look::Plain && look != Look::Shaded)
            xlsx().format_set_bold(style);
        if (look == Look::Heading)
            xlsx().format_set_border(style, LXW_BORDER_THIN);
        return style;
    }

    const QString m_path;
    lxw_workbook* m_book = nullptr;
    std::array<lxw_worksheet*, 2> m_sheets = {};
    std::array<std::array<lxw_format*, kFormats>, kLooks> m_styles = {};
    int m_status = LXW_NO_ERROR;
};

/// Opening the library and the file holds the screen, the first time for a while.
std::shared_ptr<Library> started(const QString& path) {
    const os::HeldInput held;
    return std::make_shared<Library>(path);
}

} // namespace

/// The caller's side: gathers the cells into batches, and hands them to the writing thread.
class Workbook::Writer {
public:
    Writer(const QString& path, Waiting whileWaiting)
        : m_library(started(path)), m_whileWaiting(std::move(whileWaiting)) {
        check(m_library->status());
        m_thread = std::thread([library = m_library] { library->run(); });
    }

    ~Writer() {
        std::unique_lock lock(m_library->mutex);
        if (m_library->finished || !m_closing) {
            // What the thread was given is soon written, or is the finished file.
            const bool written = m_library->finished && m_closing && m_library->status() == LXW_NO_ERROR;
            m_library->stopping = true;
            lock.unlock();
            m_library->ready.notify_all();
            m_thread.join();
            m_library->release();
            if (written && m_abandoned)
                QFile::remove(m_library->path());
        } else {
            // The compression that runs cannot be stopped, and the screen is not to wait for it.
            m_library->abandoned = true;
            lock.unlock();
            m_thread.detach();
        }
    }

    Q_DISABLE_COPY_MOVE(Writer)

    void add(Entry entry) {
        if (m_abandoned)
            return;
        m_filling.push_back(std::move(entry));
        if (m_filling.size() >= kBatchCells)
            handOver();
    }

    bool close() {
        add({.kind = Entry::Kind::Close});
        handOver();
        m_closing = !m_abandoned;
        if (m_abandoned || !waitUntil([this] { return m_library->finished; }))
            return false;
        check(status());
        return true;
    }

private:
    void handOver() {
        if (m_abandoned || m_filling.empty())
            return;
        if (!waitUntil(
                [this] { return m_library->queue.size() < kWaitingBatches || m_library->status() != LXW_NO_ERROR; }))
            return;
        check(status());
        {
            const std::scoped_lock lock(m_library->mutex);
            m_library->queue.push_back(std::exchange(m_filling, {}));
        }
        m_filling.reserve(kBatchCells);
        m_library->ready.notify_one();
    }

    /// Waits, letting the caller's event loop run, until `done` holds or the caller abandons the file.
    template <typename Done>
    bool waitUntil(Done done) {
        for (;;) {
            {
                std::unique_lock lock(m_library->mutex);
                if (m_library->written.wait_for(lock, kWaitStep, done))
                    return true;
            }
            if (m_whileWaiting && m_whileWaiting()) {
                m_abandoned = true;
                m_filling.clear();
                const std::scoped_lock lock(m_library->mutex);
                m_library->queue.clear();
                return false;
            }
        }
    }

    int status() {
        const std::scoped_lock lock(m_library->mutex);
        return m_library->status();
    }

    void check(int status) const {
        if (status == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            throw tooLarge();
        if (status != LXW_NO_ERROR)
            throw Error(errors::kFileAccess, "No se pudo grabar el archivo " + m_library->path() + ": " +
                                                 xlsx().lxw_strerror(static_cast<lxw_error>(status)));
    }

    std::shared_ptr<Library> m_library;
    const Waiting m_whileWaiting;
    std::vector<Entry> m_filling;
    bool m_abandoned = false;
    /// The end of the file has been handed to the thread.
    bool m_closing = false;
    std::thread m_thread;
};

Workbook::Workbook(const QString& path, Waiting whileWaiting)
    : m_writer(std::make_unique<Writer>(path, std::move(whileWaiting))) {}

Workbook::~Workbook() = default;

void Workbook::writeText(Cell cell, QStringView text, Format format) {
    text = text.left(kLongestText);
    int& longest = column(cell.column).textLength;
    const bool lines = text.contains(u'\n');
    // A spreadsheet breaks a cell's lines at a line feed alone, and would show the carriage return before it.
    const QString joined = lines ? text.toString().replace(QLatin1String("\r\n"), QLatin1String("\n")) : QString();
    if (lines)
        text = joined;
    longest = std::max(longest, lines ? longestLine(text) : static_cast<int>(text.size()));
    m_writer->add({.kind = Entry::Kind::Text,
                   .format = lines && format == Format::General ? Format::Lines : format,
                   .look = cell.look,
                   .column = columnOf(cell.column),
                   .row = rowOf(cell.row),
                   .text = text.toUtf8()});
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
    Column& totalled = column(cell.column);
    totalled.valueLength = std::max(totalled.valueLength, lengthOf(totalled.sum, Format::General));
    m_writer->add({.kind = Entry::Kind::Total,
                   .look = cell.look,
                   .column = columnOf(cell.column),
                   .row = rowOf(cell.row),
                   .from = rowOf(firstRow),
                   .number = totalled.sum});
}

void Workbook::setColumnWidth(int column, double width) {
    this->column(column).width = width;
}

void Workbook::setColumnFormat(int column, Format format) {
    this->column(column).format = format;
}

bool Workbook::close() {
    for (int index = 0; index < std::ssize(m_columns); ++index) {
        const Column& written = m_columns[static_cast<size_t>(index)];
        const double given = written.width > 0 ? written.width : LXW_DEF_COL_WIDTH;
        const double width = std::max(m_fit ? written.textLength + 2.0 : given, written.valueLength + 1.0);
        m_writer->add({.kind = Entry::Kind::Column,
                       .format = written.format,
                       .column = columnOf(index),
                       .number = std::min(width, kWidestColumn)});
    }
    return m_writer->close();
}

void Workbook::requireRoom(qint64 rows, qint64 columns) {
    if (rows > LXW_ROW_MAX || columns > LXW_COL_MAX)
        throw tooLarge();
}

Workbook::Column& Workbook::column(int index) {
    if (index >= std::ssize(m_columns))
        m_columns.resize(static_cast<size_t>(index) + 1);
    return m_columns[static_cast<size_t>(index)];
}

void Workbook::writeValue(Cell cell, double value, Format format, int length) {
    Column& written = column(cell.column);
    written.valueLength = std::max(written.valueLength, length);
    m_writer->add({.kind = Entry::Kind::Number,
                   .format = format == Format::General ? written.format : format,
                   .look = cell.look,
                   .column = columnOf(cell.column),
                   .row = rowOf(cell.row),
                   .number = value});
}
