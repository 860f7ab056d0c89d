#include "stock/StockScreens.h"

#include "platform/forms/FlexGrid.h"
#include "stock/GridLayouts.h"
#include "stock/StockSheet.h"
#include "widgets/clsMW.h"

namespace stock {
namespace {

class frmTropaStock : public StockSheet {
public:
    frmTropaStock() : StockSheet("frmTropaStock", Goods::Carcasses) {}
};

/// The sheet of quarters and of boxes, where a click highlights its row.
class frmTropaEmpaque : public StockSheet {
public:
    frmTropaEmpaque() : StockSheet("frmTropaEmpaque", Goods::Quarters) {
        m_wheel.InitMouseWheel(MSFlexGrid1);
        forms::on(MSFlexGrid1, &FlexGrid::clicked, this, [this](int row, int /*col*/) { MSFlexGrid1_Click(row); });
    }

    /// One window serves both kinds: a listing of the other kind must not stand under the new caption. A load that is
    /// running read its kind when it began, and its rows are left to it.
    Form& showing(Goods goods, const QString& caption) {
        if (goods != m_goods && !isWorking())
            MSFlexGrid1->Clear();
        m_goods = goods;
        setWindowTitle(caption);
        return *this;
    }

private:
    void MSFlexGrid1_Click(int row) {
        if (row <= 0)
            return;
        DesmarcarFila(std::exchange(prevRow, row));
        MSFlexGrid1->setRowBackColor(row, Qt::yellow);
    }

    void DesmarcarFila(int row) {
        FlexGrid& grid = *MSFlexGrid1;
        if (row <= 0 || row >= grid.Rows())
            return;
        grid.setRowBackColor(row, Qt::white);
        if (m_goods == Goods::Quarters && grid.Cols() == wide::Count &&
            !grid.TextMatrix(row, wide::DeliveryNote).isEmpty())
            grid.setCellBackColor(row, wide::KilosOut, kDispatchedColour);
    }

    clsMW m_wheel;
    int prevRow = -1;
};

} // namespace

Form& carcassSheet() {
    return forms::screen<frmTropaStock>();
}

Form& quarterSheet() {
    return forms::screen<frmTropaEmpaque>().showing(Goods::Quarters, "Planilla Stock Cuarteo");
}

Form& boxSheet() {
    return forms::screen<frmTropaEmpaque>().showing(Goods::Boxes, "Planilla Stock Empaque Secundario");
}

} // namespace stock
