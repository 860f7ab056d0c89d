#pragma once

#include "platform/forms/BoundScreen.h"
#include "slaughter/SheetStore.h"

class LotChooser;
class QLabel;
class TpDbGrid;

/// The slaughter sheets: shows and prints one, and puts the lots that have none on a new sheet or on the one shown.
class frmPlanillaMatanza : public BoundScreen {
public:
    frmPlanillaMatanza();
    /// The screen in reprint mode, not yet shown.
    static Form& forReprinting();

    /// Only printing is offered, and closing the screen ends the program. Set it before the screen is shown.
    bool EsReimpresionFaena = false;

private:
    using Lots = std::vector<sheets::WaitingLot>;

    void Form_Load() override;
    void Form_Activate() override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;

    bool checkNumber(BoundBox& box);
    void showSheet(std::optional<sheets::Sheet> sheet);
    /// The sheet whose number is in the box; without one, the operator has been told.
    std::optional<sheets::Sheet> requireSheet();
    /// The marked lots; when there are none, the operator has been told.
    Lots requireLots();

    void print();
    void createSheet();
    void extendSheet();
    /// Once `question` is confirmed, runs `write` and shows the sheet whose number it gives.
    void save(const QString& question, const Lots& lots, const std::function<qint64()>& write);

    QLabel* m_header;
    TpDbGrid* m_lots;
    LotChooser* m_waiting;
    QWidget* m_waitingFrame = nullptr;
    std::optional<sheets::Sheet> m_sheet;
};
