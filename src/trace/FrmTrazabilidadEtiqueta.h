#pragma once

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"

class QPlainTextEdit;

/// Tells what piece a label belongs to and where it is. A half's key can also be put together from its lot, sheet,
/// carcass and side.
class FrmTrazabilidadEtiqueta : public Form {
public:
    FrmTrazabilidadEtiqueta();

private:
    bool boxKeyDown(BoundBox& box, const QKeyEvent& key);
    bool CampoValida(BoundBox& box);
    void search();
    void showPiece(const QString& typed);

    BoundBoxes txtfields;
    BoundBox& m_key;
    QPlainTextEdit* m_detail;
    /// The key to look up next; the box may already hold the start of the following scan.
    std::optional<QString> m_wantedKey;
    bool m_checkIsByKey = false;
};
