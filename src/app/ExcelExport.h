#pragma once

// Grids and query results as .xlsx workbooks, which open in the desktop's spreadsheet program.
// A failure is reported through `ReportaError`; nothing here throws it.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class FlexGrid;
class QWidget;

struct GridExport {
    QString Titulo = {};
    QString Subtitulo = {};
    /// Sheet columns, from 1, that are formatted as dates.
    std::vector<int> ColFecha = {};
};

/// Exports the grid's visible columns, with row 0 as their headings. The event loop runs meanwhile, and the banner's
/// "Cancelar", or closing the grid's screen, stops the export without leaving a file. A cell that holds a number is
/// written as that number, unless its column is one of codes.
void ExportaExcelHFlexGrid(const FlexGrid& Grilla, const GridExport& options = {});
/// The same, but a date among the cells fits every column to its contents.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
void ExportarGrillaUDBExcel(const FlexGrid& Grilla, const GridExport& options = {});

struct QueryExport {
    /// Show the workbook. Only without it is the workbook saved as `ElNombre`, if that is given.
    bool Preview = true;
    QString ElTitulo = {};
    QString ElTitulo1 = {};
    QString ElNombre = {};
    /// The fields that get a total, with commas and no blanks between them.
    QString CamposTotaliza = {};
    /// Draws the progress in place of the banner; false cancels. Called for the first record, then now and again.
    std::function<bool(double percent, const QString& text)> PicMsg = {};
    /// How "ID", "FhUltimoCosto" and the totalled fields are recognised.
    Qt::CaseSensitivity fieldNames = Qt::CaseSensitive;
    /// The date beside the title; the server's when none is given.
    QDate titleDate = {};
    /// On the banner, closing this widget's screen stops the export as "Cancelar" does.
    const QWidget* screen = nullptr;
};

/// A cancel on the banner leaves no file; one through `PicMsg` still shows or saves the rows written so far, without
/// totals.
enum class ExportResult { Done, NoRows, Cancelled, Failed };

/// Exports the rows of a statement on `gBase`, without its field "ID". The event loop runs meanwhile.
ExportResult ExportarExcelPorRS(const QString& Sql, const QueryExport& options = {});

/// "A" to "AZ" for 0 to 51; empty for any other index.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
QString LetraColumnaExcel(int Indice);
