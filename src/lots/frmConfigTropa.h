#pragma once

#include "platform/forms/BoundScreen.h"

class QLabel;

/// The settings that the lot screen reads. Shown modally; both of its buttons close it.
class frmConfigTropa : public BoundScreen {
public:
    frmConfigTropa();

private:
    void Form_Load() override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;

    /// Shows the description of the box's code beside it; false for a code that has none.
    bool describe(const BoundBox& box);
    void cmdGuardar_Click();

    /// Both by the boxes' indexes.
    QList<QLabel*> m_descriptions;
    QStringList m_loaded;
};
