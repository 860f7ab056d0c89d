#pragma once

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"

class FhOcx;
class FlexGrid;
class LongWork;
class QLabel;
class QPushButton;
namespace trace {
struct LotFilter;
}

/// Where the halves of a period's lots went: delivery note, customer, transport and invoice.
class frmTrazabilidadTropas : public Form {
public:
    frmTrazabilidadTropas();

private:
    bool CampoValida(BoundBox& box);
    void ConsultarCampo();
    std::optional<trace::LotFilter> checkedFilter();
    void search();
    void listLots(const trace::LotFilter& filter, LongWork& work);
    void exportGrid();

    BoundBoxes m_filters;
    FhOcx* m_dates;
    QLabel* m_accountName;
    QPushButton* m_search;
    QPushButton* m_export;
    FlexGrid* m_grid;
};
