#pragma once

#include "platform/forms/Form.h"

class TpDbGrid;

/// A window that pages through the rows of one statement. The record screens' "PLANILLA" is
/// `forms::showScreen<frmPlanillaDatos>()`, which only brings an open one to the front.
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
    TpDbGrid* m_grid;
};
