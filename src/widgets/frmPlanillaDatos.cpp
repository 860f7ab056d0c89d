#include "widgets/frmPlanillaDatos.h"

#include "platform/forms/Layout.h"
#include "widgets/TpDbGrid.h"

frmPlanillaDatos::frmPlanillaDatos() : Form("frmPlanillaDatos", "Planilla de Datos"), m_grid(new TpDbGrid) {
    setLayout(forms::column({forms::grow(m_grid)}));
    setDesignSize(10560, 6135);
}

void frmPlanillaDatos::Form_Load() {
    m_grid->showList(Sql, PrimaryKey);
}
