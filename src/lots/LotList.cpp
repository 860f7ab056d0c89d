#include "lots/LotList.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/text/Codes.h"
#include "weighing/WeighingRecords.h"
#include "widgets/TpDbGrid.h"

namespace lots {

void LotList::showEvent(QShowEvent* event) {
    if (!m_grid)
        build();
    QWidget::showEvent(event);
}

void LotList::build() {
    using namespace forms;
    m_grid = new TpDbGrid;
    const auto load = [this] { m_grid->showList("SELECT * FROM VT_MV_TROPA ORDER BY FECHADTE", "Dte"); };
    setLayout(column(
        {row({button("cmdCargarPLanilla", "&Cargar  >>>", load), stretch,
              button("cmdRomaneoInterno", "Imprimir Romaneo &Interno", [this] { print(ImprimirRomaneoInterno); }),
              button("cmdRomaneoPlaya", "Imprimir Romaneo de &Playa", [this] { print(ImprimirRomaneoPlaya); })}),
         grow(m_grid)}));
}

void LotList::print(void (&record)(qint64, qint64)) {
    constexpr auto kSheet = "IdPlanillaMatanza";
    const qint64 lot = Utilidades::AEntero(m_grid->currentText("IdTropa"));
    // A hidden sheet column must not pass for a lot without a sheet.
    if (lot == 0 || m_grid->MsFlexGrid().findCol(kSheet) < 0)
        showMessage("Seleccione una tropa!", Icon::Critical, "Aviso");
    else
        record(lot, Utilidades::AEntero(m_grid->currentText(kSheet)));
}

} // namespace lots
