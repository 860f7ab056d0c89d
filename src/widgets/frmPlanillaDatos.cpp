#include "widgets/frmPlanillaDatos.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"
#include "widgets/TpDbGrid.h"

#include <QScrollBar>

frmPlanillaDatos::frmPlanillaDatos() : Form("frmPlanillaDatos", "Planilla de Datos"), m_grid(new TpDbGrid) {
    setLayout(forms::column({forms::grow(m_grid)}));
    closeOnEscape();
}

void frmPlanillaDatos::Form_Load() {
    m_grid->showList(Sql, PrimaryKey);
    fitToGrid();
}

/// Opens as large as the loaded rows and columns, with room for the scroll bars; the desktop bounds it.
void frmPlanillaDatos::fitToGrid() {
    const FlexGrid& grid = m_grid->MsFlexGrid();
    if (grid.Rows() == 0 || grid.Cols() == 0)
        return;
    const QRect last = grid.cellRect(grid.Rows() - 1, grid.Cols() - 1);
    const int frame = 2 * grid.frameWidth();
    const QSize cells(last.right() + 1 + grid.horizontalScrollBar()->value() + frame +
                          grid.verticalScrollBar()->sizeHint().width(),
                      last.bottom() + 1 + frame + grid.horizontalScrollBar()->sizeHint().height());
    // What the window holds besides the cells: the grid's bars and buttons, and the margins.
    const QSize around = (sizeHint() - grid.sizeHint()).expandedTo({0, 0});
    const QSize wanted = (cells + around).expandedTo(minimumSizeHint());
    setDesignSize(forms::unscaled(wanted.width()), forms::unscaled(wanted.height()));
}
