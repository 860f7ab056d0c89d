#pragma once

#include <QFrame>

#include <array>

class QToolButton;

/// The toolbar of the record screens. Its buttons never take the focus, and each is named by its command word.
class UtilTal : public QFrame {
    Q_OBJECT

public:
    /// In the order of the buttons: F3, F2, F8, Esc, F5, F6, F7 and F10.
    enum class Command { Nuevo, Grabar, Borrar, Cancelar, Consultar, Planilla, Reporte, Cerrar };

    UtilTal();

    /// Every command starts enabled.
    void Habilita(Command command, bool enabled);
    void Habilita(std::initializer_list<Command> commands, bool enabled);
    bool isEnabled(Command command) const;
    using QFrame::isEnabled;
    /// For a screen that has no use for the other commands.
    void showOnly(std::initializer_list<Command> commands);
    /// 0 gives raised buttons, any other number flat ones.
    void setStyleBar(int style);

    /// Presses the button of a shortcut, when it is on and the screen shows it, also while the toolbar itself is out of
    /// sight. False for a key that is no shortcut.
    bool ProcesaTecla(int key);

signals:
    void click(UtilTal::Command command);

private:
    QToolButton& button(Command command) const;

    std::array<QToolButton*, 8> m_buttons{};
};
