#pragma once

class QWidget;

/// Gives every window the skin that the workstation's user chose for this database. Never fails.
void AplicarSkin();
/// Gives the form the program's icon, and its toolbars the configured style.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
void AsignarIconoFormulario(QWidget& form);
