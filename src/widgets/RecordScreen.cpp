#include "widgets/RecordScreen.h"

#include "platform/forms/Messages.h"
#include "platform/forms/UtilCampos.h"
#include "widgets/frmPlanillaDatos.h"

#include <QScopedValueRollback>

#include <utility>

RecordScreen::RecordScreen(const QString& name, const QString& caption, std::span<const BoxSpec> boxes,
                           QStringList keyBoxes)
    : BoundScreen(name, caption, boxes), m_keyBoxes(std::move(keyBoxes)) {
    setDialogBorder();
    // Accepting the whole key disables its boxes, and that is what moves the focus on.
    txtfields[m_keyBoxes.last()].movesOn = false;
}

void RecordScreen::inicializa() {
    m_mode = Mode::Idle;
    m_keptForReload = false;
    m_loaded = {};
    UtilCampos::LimpiarCampos(txtfields);
    DetalleOn(false);
    clearRecord();
}

void RecordScreen::beginEditing(Mode mode) {
    if (std::exchange(m_keptForReload, false) && mode == Mode::Agregando)
        forgetRefused();
    m_mode = mode;
    DetalleOn(true);
}

void RecordScreen::forgetRefused() {
    for (BoundBox& box : txtfields) {
        if (!m_keyBoxes.contains(box.DataField))
            box.clear();
    }
}

void RecordScreen::DetalleOn(bool editing) {
    // Boxes are enabled before others are disabled, so that the focus always has somewhere to go.
    if (editing) {
        txtfields.setEnabled(true);
        for (const QString& key : std::as_const(m_keyBoxes))
            txtfields[key].setEnabled(false);
    } else {
        BoundBox& first = txtfields[m_keyBoxes.first()];
        first.setEnabled(true);
        first.setFocus();
        for (BoundBox& box : txtfields)
            box.setEnabled(&box == &first);
    }
    UtilTal1()->Habilita({Command::Nuevo, Command::Cerrar}, !editing);
    UtilTal1()->Habilita({Command::Grabar, Command::Borrar, Command::Cancelar}, editing);
}

void RecordScreen::UtilTal1_click(Command command) {
    switch (command) {
    case Command::Nuevo:
        inicializa();
        m_mode = Mode::Agregando;
        break;
    case Command::Grabar:
        save();
        break;
    case Command::Borrar:
        remove();
        break;
    case Command::Cancelar:
        if (confirm("¿Realmente desea abandonar la carga de datos?", "Aviso al Operador", Icon::Question, Answer::No))
            inicializa();
        break;
    case Command::Planilla:
        forms::showScreen<frmPlanillaDatos>();
        break;
    default:
        BoundScreen::UtilTal1_click(command);
    }
}

void RecordScreen::save() {
    // A check that shows the banner lets a second F2 through.
    if (m_saving)
        return;
    const QScopedValueRollback saving(m_saving, true);
    if (txtfields.DatosValidos())
        carryOut(ActualizarDatos());
}

void RecordScreen::carryOut(Then then) {
    switch (then) {
    case Then::Reset:
        inicializa();
        break;
    case Then::Reload:
        m_mode = Mode::Idle;
        m_keptForReload = true;
        m_loaded = {};
        DetalleOn(false);
        break;
    case Then::Stay:
        break;
    }
}

void RecordScreen::remove() {
    if (ValidaBaja() && confirm("Confirma la baja de este registro?", "Atención!", Icon::Warning, Answer::No))
        carryOut(BorrarDatos());
}
