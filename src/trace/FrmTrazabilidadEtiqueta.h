#pragma once

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"

class QPlainTextEdit;
class QPushButton;

/// Tells what piece a label belongs to and where it is. A half's key can also be put together from its lot, sheet,
/// carcass and side.
class FrmTrazabilidadEtiqueta : public Form {
public:
    FrmTrazabilidadEtiqueta();

private:
    bool boxKeyDown(BoundBox& box, const QKeyEvent& key);
    bool endsScan(const QKeyEvent& key);
    bool CampoValida(BoundBox& box);
    void search();
    void showPiece();

    BoundBoxes txtfields;
    BoundBox& m_key;
    QPushButton* m_search;
    QPlainTextEdit* m_detail;
    /// When the key box got its last character, by the keyboard's clock.
    std::optional<quint64> m_lastCharacterAt;
    bool m_checkIsByKey = false;
    bool m_searchWanted = false;
};
