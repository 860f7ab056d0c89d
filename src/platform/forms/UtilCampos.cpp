#include "platform/forms/UtilCampos.h"

#include "platform/data/Recordset.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

/// Qt's own walk along the tab order, which it keeps protected.
struct TabWalk : QWidget {
    static void step(QWidget& window, bool forward) { (window.*&TabWalk::focusNextPrevChild)(forward); }
};

} // namespace

namespace UtilCampos {

void AsignarCampos(BoundBoxes& boxes, const Recordset& row) {
    for (BoundBox& box : boxes) {
        if (const auto column = row.findField(box.DataField)) {
            // The padding of a fixed-width code is the statement builder's business, not the operator's.
            const QString text = row[*column].toText();
            box.setText(box.lineEdit() ? text.trimmed() : text);
        }
    }
}

void LimpiarCampos(BoundBoxes& boxes) {
    for (BoundBox& box : boxes)
        box.clear();
}

bool EsTeclaNavegacion(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down;
}

void MoverFoco(QWidget& field, int key) {
    TabWalk::step(*field.window(), key != Qt::Key_Up && key != Qt::Key_Backtab);
}

QChar FiltrarDecimal(const QString& text, QChar typed) {
    if (typed != u'.' && typed != u',')
        return typed;
    return text.contains(regional::kDecimalMark) ? QChar() : regional::kDecimalMark;
}

bool FiltrarTecla(QLineEdit& box, const QKeyEvent& key, const std::function<QChar(QChar)>& filter) {
    const QString typed = key.text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    const QChar filtered = filter(typed[0]);
    if (filtered == typed[0])
        return false;
    if (!filtered.isNull() && !box.isReadOnly())
        box.insert(filtered);
    return true;
}

} // namespace UtilCampos
