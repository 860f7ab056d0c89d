#pragma once

#include "app/ExcelExport.h"
#include "widgets/GridTotals.h"
#include "widgets/PagedGrid.h"

/// The screens' paged grid, on the program's main connection. A join, a grouping or a procedure call is shown whole.
///
///     m_list->showList("SELECT * FROM VT_MV_TROPA ORDER BY FECHADTE", "Dte");
///     const QString lot = m_list->currentText("IdTropa");
class TpDbGrid : public PagedGrid {
    Q_OBJECT

public:
    explicit TpDbGrid(const QString& name = "TpDbGrid1");

    /// Marks the current cell.
    bool pPintaFilaSel = false;
    /// The headings of the columns that each page totals, separated by commas.
    QString pCamposTotalizar;
    /// Closes each page with the row that `finalTotal` describes.
    bool gTotalFinal = false;
    FinalTotal finalTotal;

    /// Loads a statement as the screens' lists have it: pages of 2000, alternate colours and the column chooser.
    void showList(const QString& statement, const QString& key);
    /// The current row's cell under `heading`; empty when the grid does not show that column.
    QString currentText(const QString& heading) const;

    void inicializa() override;
    void TotalizadorFinal();
    /// Exports a statement with the progress and the cancel button in the grid's own status bar.
    ExportResult ExportarExcelPorRsOSCX(const QString& statement, QueryExport options = {});

protected:
    DB_Dll& base() override;
    void exportToExcel() override;
    void finishPage(bool hasRows) override;

private:
    void paintCurrentCell(const QColor& colour, bool bold);

    bool m_exportCancelled = false;
};
