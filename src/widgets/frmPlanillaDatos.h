#pragma once

#include "platform/forms/Form.h"

class TpDbGrid;

/// A window that pages through the rows of one statement, as large as its rows need within the desktop; Escape closes
/// it. The record screens' "PLANILLA" is `forms::showScreen<frmPlanillaDatos>()`, which only brings an open one to the
/// front.
class frmPlanillaDatos : public Form {
    Q_OBJECT

public:
    frmPlanillaDatos();

    /// Read when the window loads; every lot, unless the caller sets others.
    QString Sql = "SELECT * FROM X_KQ_TROPA ORDER BY FECHADTE";
    QString PrimaryKey = "Dte";

protected:
    void Form_Load() override;

private:
    void fitToGrid();

    TpDbGrid* m_grid;
};
