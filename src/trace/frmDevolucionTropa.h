#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"

class FlexGrid;
class QLabel;

/// The plain way to return a delivery note: every half left in the grid goes back into stock, with no check of the
/// delivered kilos and no log.
class frmDevolucionTropa : public Form {
public:
    frmDevolucionTropa();

private:
    void inicializa();
    void loadNote();
    void removeLine();
    void confirmReturn();

    BoundBoxes m_boxes;
    BoundBox& m_note;
    FlexGrid* m_grid;
    QLabel* m_status;
    /// The number that the grid's halves were loaded under; the box may have been changed since.
    QString m_listedNote;
};
