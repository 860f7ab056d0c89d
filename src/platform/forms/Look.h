#pragma once

#include <QColor>

class QWidget;

namespace forms {

inline constexpr int kDefaultSkin = 4;

/// Gives the whole program the skin of a stored style number: 1 to 4, and one more for any other.
void applySkin(int style);

/// The background of the bound box that has the focus; white until it is set.
QColor focusColour();
void setFocusColour(const QColor& colour);

/// Paints a box or a label. An invalid colour gives it the skin's back.
void setColours(QWidget& widget, const QColor& background, const QColor& text = {});
void setBold(QWidget& widget, bool bold = true);

} // namespace forms
