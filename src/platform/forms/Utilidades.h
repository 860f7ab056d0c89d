#pragma once

// The general utilities, whole: the text and field halves from the floors below, and here what needs a window.

#include "platform/data/Value.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"

class QWidget;

namespace Utilidades {

/// The standard error dialog.
Answer MostrarError(const Error& error, const QString& routine = {}, Buttons buttons = Buttons::AbortRetryIgnore);

/// Switches the busy pointer; off also takes it from the `BusyCursor` guards, which are the usual way to show it.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
void CursorEspera(bool busy);

/// The common look of the screens. Every `Form` gets it when it loads.
void PrepararFormulario(QWidget& form);

/// The date picker, opened on the date that `current` holds, else on today. Gives dd/mm/yyyy, or "" when cancelled.
QString ElegirFecha(const QString& current = {});

/// A control's `objectName`, taken apart: the elements of a control array are named "Opttipo(3)".
struct ControlName {
    QString name;
    std::optional<int> index;
};
ControlName NombreControl(const QWidget& control);

} // namespace Utilidades

/// `MostrarError` as the dialog of a step: `runStep(shownAs("AbrirRecordset"), ...)`.
ErrorDialog shownAs(const QString& routine = {});
