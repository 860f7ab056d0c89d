#include "app/ExcelExport.h"

#include "app/ExcelCells.h"
#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Messages.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/UtilSistema.h"

#include <QDir>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>

namespace {

using Look = Workbook::Look;

constexpr double kTwipsPerCharacter = 90;
/// A grid column of this width or less is there for the program, not for the reader.
constexpr int kHiddenWidth = 50;
constexpr int kDefaultWidth = -1;
constexpr int kNarrowestField = 500;
constexpr int kLetters = 26;

const QString kExporting = "Exportando a Excel";
const QString kPleaseWait = "Espere Por Favor";

struct SheetColumn {
    /// The grid's column or the result's field.
    int source = 0;
    QString heading;
    int twips = 0;
    /// The grid's column of codes.
    bool codes = false;
};
using SheetColumns = std::vector<SheetColumn>;

struct Titles {
    QString title;
    QString subtitle;
    QDate date = {};
};

/// The rows above the first one of data: the title lines and the headings.
int headingRows(const Titles& titles) {
    return (titles.title.isEmpty() ? 0 : 1) + (titles.subtitle.isEmpty() ? 0 : 1) + 1;
}

/// Writes the title lines and the headings, and gives the first row below them.
int EncabezadoExcel(Workbook& book, const Titles& titles, const SheetColumns& columns) {
    const int count = static_cast<int>(columns.size());
    int row = 0;
    if (!titles.title.isEmpty()) {
        const QDate date = titles.date.isValid() ? titles.date : FechaServidor().date();
        book.writeText({row, 1, Look::Title}, titles.title);
        if (count > 0)
            book.writeText({row, count - 1, Look::Title}, date.toString("dd/MM"));
        ++row;
    }
    if (!titles.subtitle.isEmpty())
        book.writeText({row++, 0, Look::Title}, titles.subtitle);
    for (int at = 0; const SheetColumn& column : columns) {
        book.writeText({row, at, Look::Heading}, column.heading);
        book.setColumnWidth(at++, std::max(column.twips, 0) / kTwipsPerCharacter);
    }
    return headingRows(titles);
}

/// What the writing of a workbook came to.
enum class Filled { Kept, Abandoned };

/// Stops an export when the operator cancels on the banner, or closes the screen that it runs from.
class BannerStop {
public:
    explicit BannerStop(const QWidget* screen)
        : m_screen(screen ? qobject_cast<const Form*>(screen->window()) : nullptr) {}

    /// Shows how far the export is; true when it is to stop.
    bool progress(qint64 position, qint64 count) const {
        gCartel().CartelAvance(position, count);
        const bool cancelled = gCartel().CartelMostrar(
            kExporting, kPleaseWait, QString::number(position) + QLatin1String(" de ") + QString::number(count));
        return cancelled || closing();
    }

    /// Lets the event loop run while the writing is waited for; true when the export is to stop.
    bool waiting() const {
        const bool cancelled = gCartel().isOpen() && gCartel().CartelMostrar();
        return cancelled || closing();
    }

private:
    bool closing() const { return m_screen && m_screen->isClosing(); }

    QPointer<const Form> m_screen;
};

/// The file is being finished, which takes a while for a long listing and gives no account of how far it is.
void finishingOnBanner() {
    gCartel().CartelAvance(0, 0);
    gCartel().CartelMostrar(kExporting, kPleaseWait, QStringLiteral("Terminando la planilla"));
}

/// How an export shows its progress while the writing thread is waited for.
struct Waiting {
    Workbook::Waiting meanwhile;
    /// Before the file is finished.
    std::function<void()> finishing = [] {};
};

/// Has `fill` write a new workbook, and then saves that as `destination` or, without one, shows it. A workbook
/// that is abandoned leaves no file behind.
Filled deliver(const QString& destination, const Waiting& waiting, const std::function<Filled(Workbook&)>& fill) {
    // The library writes the file by its name, so that name stands in a new folder of the station's account alone,
    // where no other account can put anything in its place; the finished file is copied out through the file layer.
    const QTemporaryDir folder(QDir::temp().filePath(os::programName() + "-XXXXXX"));
    if (!folder.isValid())
        throw Error(errors::kFileAccess, "No se pudo crear la planilla en " + QDir::tempPath());
    const QString written = folder.filePath("planilla.xlsx");
    Workbook book(written, waiting.meanwhile);
    if (fill(book) == Filled::Abandoned)
        return Filled::Abandoned;
    waiting.finishing();
    if (!book.close())
        return Filled::Abandoned;

    if (!destination.isEmpty()) {
        os::copyFile(written, destination);
        return Filled::Kept;
    }
    QTemporaryFile file(QDir::temp().filePath(os::programName() + "-XXXXXX.xlsx"));
    if (!file.open())
        throw Error(errors::kFileAccess, "No se pudo crear la planilla en " + QDir::tempPath());
    file.close();
    os::copyFile(written, file.fileName());
    file.setAutoRemove(false);
    const QString shown = file.fileName();
    const QString untold = "No se pudo abrir la planilla, que quedó grabada en " + shown;
    if (!UtilSistema::EjecutarShell(shown, [untold] { showMessage(untold, Icon::Warning); }))
        throw Error(errors::kFileAccess, untold);
    return Filled::Kept;
}

/// False when the export failed, or when another one is under way and has the banner.
bool runExport(const QString& routine, const std::function<void()>& work) {
    static bool running = false;
    if (running)
        return false;
    const QScopedValueRollback guard(running, true);
    return runStep(reportedAs(routine), work) == StepResult::Done;
}

/// Lets the event loop run now and again, and says whether this row is one to show the progress for.
bool progressDue(Pacer& pacer, qint64 position, qint64 count) {
    return pacer.yield() || position == 1 || position == count;
}

SheetColumns visibleColumns(const FlexGrid& grid) {
    SheetColumns columns;
    for (int col = 0; col < grid.Cols() && grid.Rows() > 0; ++col) {
        if (const int width = grid.ColWidth(col); width > kHiddenWidth || width == kDefaultWidth)
            columns.push_back({col, grid.TextMatrix(0, col), width, grid.isCodeColumn(col)});
    }
    return columns;
}

enum class Dates { KeepWidths, FitColumns };

Filled writeGrid(Workbook& book, const FlexGrid& grid, const GridExport& options, Dates dates, const BannerStop& stop) {
    const SheetColumns columns = visibleColumns(grid);
    const int firstRow = EncabezadoExcel(book, {options.Titulo, options.Subtitulo}, columns);
    std::vector dateFormats(columns.size(), Workbook::Format::Date);
    for (const int number : options.ColFecha) {
        if (number < 1 || number > std::ssize(columns))
            continue;
        book.setColumnFormat(number - 1, Workbook::Format::ShortDate);
        if (dates == Dates::KeepWidths)
            dateFormats[static_cast<size_t>(number - 1)] = Workbook::Format::ShortDate;
    }

    Pacer pacer;
    const int count = grid.Rows() - 1;
    for (int row = 1; row <= count; ++row) {
        if (progressDue(pacer, row, count) && stop.progress(row, count))
            return Filled::Abandoned;
        const GridRow cells = grid.rowCells(row);
        for (size_t at = 0; at < columns.size(); ++at) {
            const Workbook::Cell cell{firstRow + row - 1, static_cast<int>(at)};
            const int source = columns[at].source;
            if (columns[at].codes) {
                writeGridCode(book, cell, cells.texts.value(source));
                continue;
            }
            const auto number = std::ranges::find(cells.numbers, source, &CellNumber::column);
            const bool date = number != cells.numbers.end()
                                  ? writeGridNumber(book, cell, *number, dateFormats[at])
                                  : writeGridText(book, cell, cells.texts.value(source), dateFormats[at]);
            if (date && dates == Dates::FitColumns)
                book.fitColumns();
        }
    }
    return Filled::Kept;
}

void exportGrid(const QString& routine, const FlexGrid& grid, const GridExport& options, Dates dates) {
    runExport(routine, [&] {
        Workbook::requireRoom(headingRows({options.Titulo, options.Subtitulo}) + qint64{grid.Rows()} - 1,
                              std::ssize(visibleColumns(grid)));
        const Banner banner(kExporting, true);
        const BannerStop stop(&grid);
        deliver({}, {[&stop] { return stop.waiting(); }, finishingOnBanner},
                [&](Workbook& book) { return writeGrid(book, grid, options, dates, stop); });
    });
}

/// Shows how far a query's export is, on the caller's box or else on the banner.
class QueryProgress {
public:
    explicit QueryProgress(const QueryExport& options) : m_options(options), m_stop(options.screen) {}

    bool cancelled(const Recordset& rows) {
        const qint64 position = rows.AbsolutePosition();
        const qint64 count = rows.RecordCount();
        if (!progressDue(m_pacer, position, count))
            return false;
        if (!m_options.PicMsg)
            return m_stop.progress(position, count);
        return !m_options.PicMsg(position * 100.0 / count, m_options.ElTitulo +
                                                               " Leidos: " + QString::number(position) + " DE " +
                                                               QString::number(count) + " Avance: ");
    }

private:
    const QueryExport& m_options;
    const BannerStop m_stop;
    Pacer m_pacer;
};

SheetColumns exportedFields(const Recordset& rows, Qt::CaseSensitivity names) {
    SheetColumns columns;
    for (int index = 0; const Field& field : rows.Fields()) {
        if (field.Name.compare("ID", names) != 0)
            columns.push_back({index, field.Name, std::max(field.DefinedSize, kNarrowestField)});
        ++index;
    }
    return columns;
}

bool totalled(const SheetColumn& column, const QueryExport& options) {
    return options.CamposTotaliza.split(u',', Qt::SkipEmptyParts).contains(column.heading, options.fieldNames);
}

/// Refuses, before anything is written, the rows that would not fit: those of the result, and the row of totals.
void requireRoom(const Recordset& rows, const QueryExport& options) {
    const SheetColumns columns = exportedFields(rows, options.fieldNames);
    const bool totals = std::ranges::any_of(columns, [&](const SheetColumn& each) { return totalled(each, options); });
    Workbook::requireRoom(headingRows({options.ElTitulo, options.ElTitulo1}) + qint64{rows.RecordCount()} +
                              (totals ? 1 : 0),
                          std::ssize(columns));
}

/// A cancel on the banner abandons the workbook; one of the caller's box keeps the rows written so far.
ExportResult writeQuery(Workbook& book, Recordset& rows, const QueryExport& options) {
    const SheetColumns columns = exportedFields(rows, options.fieldNames);
    const int firstRow = EncabezadoExcel(book, {options.ElTitulo, options.ElTitulo1, options.titleDate}, columns);
    QueryProgress progress(options);
    int row = firstRow;
    for (const Recordset& record : rows) {
        if (progress.cancelled(record))
            return ExportResult::Cancelled;
        // The rows that the sheet numbers as odd.
        const Look look = row % 2 == 0 ? Look::Shaded : Look::Plain;
        for (int at = 0; const SheetColumn& column : columns) {
            const Field& field = record.Fields()[static_cast<size_t>(column.source)];
            const bool dayOnly = field.Name.compare(QLatin1String("FhUltimoCosto"), options.fieldNames) == 0;
            if (writeFieldValue(book, {row, at++, look}, field, record[column.source], dayOnly))
                book.fitColumns();
        }
        ++row;
    }

    for (int at = 0; const SheetColumn& column : columns) {
        if (totalled(column, options))
            book.writeTotal({row, at, Look::Total}, firstRow);
        ++at;
    }
    return ExportResult::Done;
}

} // namespace

void ExportaExcelHFlexGrid(const FlexGrid& Grilla, const GridExport& options) {
    exportGrid("ExportaExcelHFlexGrid", Grilla, options, Dates::KeepWidths);
}

void ExportarGrillaUDBExcel(const FlexGrid& Grilla, const GridExport& options) {
    exportGrid("ExportarGrillaUDBExcel", Grilla, options, Dates::FitColumns);
}

ExportResult ExportarExcelPorRS(const QString& Sql, const QueryExport& options) {
    Recordset rows = gBase().AbrirRecordset(Sql);
    if (!rows.isOpen())
        return ExportResult::Failed;
    if (rows.Eof())
        return ExportResult::NoRows;

    ExportResult result = ExportResult::Failed;
    const bool delivered = runExport("ExportarExcelPorRS", [&] {
        requireRoom(rows, options);
        const bool onBanner = !options.PicMsg;
        std::optional<Banner> banner;
        if (onBanner)
            banner.emplace(kExporting, true);
        const BannerStop stop(options.screen);
        const Waiting waiting = onBanner ? Waiting{[&stop] { return stop.waiting(); }, finishingOnBanner}
                                         : Waiting{[pacer = Pacer()]() mutable {
                                               pacer.yield();
                                               return false;
                                           }};
        const Filled filled = deliver(options.Preview ? QString() : options.ElNombre, waiting, [&](Workbook& book) {
            result = writeQuery(book, rows, options);
            return result == ExportResult::Cancelled && onBanner ? Filled::Abandoned : Filled::Kept;
        });
        if (filled == Filled::Abandoned)
            result = ExportResult::Cancelled;
    });
    return delivered ? result : ExportResult::Failed;
}

QString LetraColumnaExcel(int Indice) {
    if (Indice < 0 || Indice >= 2 * kLetters)
        return {};
    return (Indice < kLetters ? "" : "A") + QString(QChar(u'A' + Indice % kLetters));
}
