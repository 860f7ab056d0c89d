#pragma once

#include "platform/data/Recordset.h"
#include "widgets/RecordScreen.h"

class QLabel;

/// The buyers, one at a time, chosen by their code.
class FrmCompradores : public RecordScreen {
public:
    FrmCompradores();

private:
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;
    void clearRecord() override;
    void forgetRefused() override;
    Then ActualizarDatos() override;
    Then BorrarDatos() override;

    bool checkCode(BoundBox& box);
    ListaCampos typedColumns(QString& column) const;

    QLabel* m_depot;
    QLabel* m_businessUnit;
    /// What the check of the code found; without a row it still gives the columns' types.
    Recordset m_buyer;
};
