#include "widgets/TpDbGridUDB.h"

#include "app/ExcelExport.h"
#include "platform/data/ConnectionString.h"
#include "platform/forms/Guards.h"

TpDbGridUDB::TpDbGridUDB(const QString& name)
    : PagedGrid(name, {.filterBar = GridFilterBar::Style::Captioned, .repeatsKey = true, .blankSearchMarksAll = true}) {
}

void TpDbGridUDB::LoadTpDBGrid() {
    // The stored column choice goes by this name.
    BaseGrilla.gUsuario = ConnectionString(pConnString).user();
    if (!BaseGrilla.OpenServerADODB({.ConnString = pConnString}))
        return;
    for (const QString keyword : {"JOIN", "GROUP BY"}) {
        if (!tsql::hasKeyword(Sql(), keyword))
            continue;
        showMessage("El objeto TpDbGrid no admite la palabra reservada ''" + keyword +
                        "'' dentro de la sentencia SQL de selección.\r\n"
                        "De persistir el inconveniente comuníquese con el administrador del sistema.",
                    Icon::Information, kGridNoticeTitle);
        return;
    }
    PagedGrid::LoadTpDBGrid();
}

void TpDbGridUDB::exportToExcel() {
    // The page must not change while it is read.
    const LongWork work(*this, {m_filterBar, m_commandBar, m_grid});
    ExportarGrillaUDBExcel(*m_grid);
}
