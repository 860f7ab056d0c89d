#pragma once

#include "platform/forms/BoundBoxes.h"

class Recordset;

/// Filling, clearing and walking bound boxes. `BoundBoxes` applies the key rules by itself, and finds a box by its
/// DataField with `txtfields["name"]`.
namespace UtilCampos {

/// Every box whose DataField names a column shows that column of the current row; the others keep their text.
void AsignarCampos(BoundBoxes& boxes, const Recordset& row);
void LimpiarCampos(BoundBoxes& boxes);

/// Enter, Up and Down.
bool EsTeclaNavegacion(int key);
/// Moves the focus of `field`'s window back for Up and Backtab, and on for any other key.
void MoverFoco(QWidget& field, int key);

/// For a box of amounts that holds `text`: a point or a comma becomes the decimal mark, and a second one is cancelled.
QChar FiltrarDecimal(const QString& text, QChar typed);
/// Passes the character of `key` through `filter` and types what that changes it to; false when the box is to take
/// the key as it is.
bool FiltrarTecla(QLineEdit& box, const QKeyEvent& key, const std::function<QChar(QChar)>& filter);

} // namespace UtilCampos
