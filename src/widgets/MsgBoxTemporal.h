#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Messages.h"

class QLabel;

/// A modal message that closes itself after `seconds`; with 0 or less it stays until the operator closes it.
/// Aceptar closes it at once, but a call with a wait returns only when the wait has run out.
void MostrarMsgBoxTemporal(const QString& message, Icon icon, const QString& title, int seconds);

/// The window of `MostrarMsgBoxTemporal`.
class FrmMsgBox : public Form {
    Q_OBJECT

public:
    explicit FrmMsgBox(Icon icon);

    QString Mensaje;
    QString Titulo;
    /// Seconds after which the box closes itself; 0 or less for never.
    int Espera = 0;

    /// Shows `Titulo` and `Mensaje` at once.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void ActualizarLeyenda();
    /// Shows the box modally; returns when it is closed and the wait has run out.
    void run();

private:
    QLabel* m_message;
};
