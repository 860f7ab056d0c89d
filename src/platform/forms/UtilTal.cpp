#include "platform/forms/UtilTal.h"

#include "platform/forms/Icons.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"

#include <QToolButton>

#include <algorithm>

namespace {

using forms::Glyph;

struct ButtonSpec {
    const char* caption;
    Qt::Key key;
    const char* keyName;
    Glyph glyph;
    const char* hint;
};

/// By command.
constexpr std::array<ButtonSpec, 8> kButtons{{
    {"Nuevo", Qt::Key_F3, "F3", Glyph::New, "Comenzar un registro nuevo"},
    {"Grabar", Qt::Key_F2, "F2", Glyph::Save, "Grabar el registro"},
    {"Borrar", Qt::Key_F8, "F8", Glyph::Delete, "Dar de baja el registro"},
    {"Cancelar", Qt::Key_Escape, "Esc", Glyph::Cancel, "Abandonar la carga de datos"},
    {"Consultar", Qt::Key_F5, "F5", Glyph::Search, "Buscar un valor para el campo actual"},
    {"Planilla", Qt::Key_F6, "F6", Glyph::List, "Ver la planilla de datos"},
    {"Reporte", Qt::Key_F7, "F7", Glyph::Print, "Imprimir el reporte"},
    {"Cerrar", Qt::Key_F10, "F10", Glyph::Close, "Cerrar la pantalla"},
}};
constexpr int kIconTwips = 330;

} // namespace

UtilTal::UtilTal() {
    setObjectName("UtilTal1");
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* buttons = new QHBoxLayout(this);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(2);
    for (size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonSpec& spec = kButtons[index];
        const auto command = static_cast<Command>(index);
        auto* made = forms::named(QString(spec.caption).toUpper(), new QToolButton);
        made->setText(QString("%1 (%2)").arg(spec.caption, spec.keyName));
        made->setToolTip(spec.hint);
        made->setIcon(forms::icon(spec.glyph));
        made->setIconSize(QSize(1, 1) * forms::scaled(kIconTwips));
        made->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        made->setFocusPolicy(Qt::NoFocus);
        forms::onClick(made, [this, command] { emit click(command); });
        if (command == Command::Cerrar)
            buttons->addStretch();
        buttons->addWidget(made);
        m_buttons[index] = made;
    }
    setStyleBar(1);
}

QToolButton& UtilTal::button(Command command) const {
    return *m_buttons[static_cast<size_t>(command)];
}

void UtilTal::Habilita(Command command, bool enabled) {
    button(command).setEnabled(enabled);
}

void UtilTal::Habilita(std::initializer_list<Command> commands, bool enabled) {
    for (const Command command : commands)
        Habilita(command, enabled);
}

bool UtilTal::isEnabled(Command command) const {
    return button(command).isEnabled();
}

void UtilTal::showOnly(std::initializer_list<Command> commands) {
    for (size_t index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setVisible(std::ranges::count(commands, static_cast<Command>(index)) > 0);
}

void UtilTal::setStyleBar(int style) {
    for (QToolButton* each : m_buttons)
        each->setAutoRaise(style != 0);
}

bool UtilTal::ProcesaTecla(int key) {
    const auto* spec = std::ranges::find(kButtons, key, &ButtonSpec::key);
    if (spec == kButtons.end())
        return false;
    QToolButton& target = button(static_cast<Command>(spec - kButtons.begin()));
    // A tab that hides the whole toolbar leaves its keys working; only a button that the screen left out is gone.
    if (!target.isVisibleTo(this))
        return false;
    target.click();
    return true;
}
