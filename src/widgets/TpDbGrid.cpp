#include "widgets/TpDbGrid.h"

#include "app/WindowLook.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Events.h"
#include "platform/forms/Guards.h"
#include "platform/forms/Look.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"

#include <QLineEdit>
#include <QScopeGuard>

using forms::on;

TpDbGrid::TpDbGrid(const QString& name) : PagedGrid(name, {.roundsAmounts = true}) {
    // Connected before any host can, so that hosts find the colours changed.
    const auto mark = [this] {
        if (pPintaFilaSel)
            paintCurrentCell(Qt::cyan, true);
    };
    on(this, &PagedGrid::PaginaCargada, this, mark);
    on(this, &PagedGrid::MsFlexGridClick, this, mark);
    on(this, &PagedGrid::MsFlexGridEnterCell, this, mark);
    on(this, &PagedGrid::MSFlexGridLeaveCell, this, [this] {
        if (pPintaFilaSel)
            paintCurrentCell(Qt::white, false);
    });
    on(this, &PagedGrid::txtEditGotFocus, this, [this] {
        paintCurrentCell(Qt::white, false);
        forms::setColours(txtEdit(), Qt::cyan);
        forms::setBold(txtEdit());
    });
    on(this, &PagedGrid::txtEditLostFocus, this, [this] {
        forms::setColours(txtEdit(), Qt::white);
        forms::setBold(txtEdit(), false);
    });
    on(m_statusBar, &GridStatusBar::cancelRequested, this, [this] { m_exportCancelled = true; });
}

void TpDbGrid::showList(const QString& statement, const QString& key) {
    setSql(statement);
    PrimaryKey = key;
    pColorIntercalado = true;
    Columnas = true;
    setPageSize(kLargestPageSize);
    pConnString = gBase().gConnString;
    LoadTpDBGrid();
}

QString TpDbGrid::currentText(const QString& heading) const {
    const int col = m_grid->findCol(heading);
    return col > 0 && m_grid->Row() > 0 ? m_grid->TextMatrix(m_grid->Row(), col) : QString();
}

DB_Dll& TpDbGrid::base() {
    return gBase();
}

void TpDbGrid::inicializa() {
    PagedGrid::inicializa();
    AplicarSkin();
}

void TpDbGrid::paintCurrentCell(const QColor& colour, bool bold) {
    if (m_grid->Row() < 1 || m_grid->Row() >= m_grid->Rows() || m_grid->Col() >= m_grid->Cols())
        return;
    m_grid->setCellBackColor(m_grid->Row(), m_grid->Col(), colour);
    m_grid->setCellFontBold(m_grid->Row(), m_grid->Col(), bold);
}

void TpDbGrid::finishPage(bool hasRows) {
    if (hasRows)
        ignoringErrors("TpDbGrid.finishPage", [this] { addPageTotals(*m_grid, pCamposTotalizar); });
    if (hasRows && gTotalFinal)
        TotalizadorFinal();
    m_commandBar->showRowCount(hasRows ? m_grid->Rows() - 1 : 0);
}

void TpDbGrid::TotalizadorFinal() {
    runStep(reportedAs({}), [this] { addFinalTotal(*m_grid, finalTotal, pCamposTotalizar); });
}

void TpDbGrid::exportToExcel() {
    // Installed under the name of one of these two programs of the suite, the grid shows the progress itself.
    if (Utilidades::EstaEnLista(os::programName(), {"X_KR_CLIENTES", "X_KQ_CRONOGRAMA"})) {
        ExportarExcelPorRsOSCX(SqlCompleto());
        return;
    }
    const LongWork work(*this, {m_filterBar});
    ExportarExcelPorRS(SqlCompleto(), {.screen = this});
}

ExportResult TpDbGrid::ExportarExcelPorRsOSCX(const QString& statement, QueryExport options) {
    LongWork work(*this, {m_filterBar});
    m_exportCancelled = false;
    const auto finish = qScopeGuard([this] { m_statusBar->endWork(m_exportCancelled); });

    options.fieldNames = Qt::CaseInsensitive;
    options.titleDate = QDate::currentDate();
    options.PicMsg = [this, &work, title = options.ElTitulo](double percent, const QString& text) {
        work.yield();
        m_statusBar->showExport(percent, text);
        if (m_exportCancelled)
            m_statusBar->showExport(percent, title + " *** CANCELADO *** ");
        return !m_exportCancelled;
    };
    return ExportarExcelPorRS(statement, options);
}
