#include "platform/forms/BoundScreen.h"

#include <QKeyEvent>

BoundScreen::BoundScreen(const QString& name, const QString& caption, std::span<const BoxSpec> boxes)
    : Form(name, caption), txtfields(*this, boxes) {
    txtfields.CampoValida = [this](BoundBox& box) { return CampoValida(box); };
    onKey(Qt::Key_F5, [this] { cmdConsultar(); });
}

void BoundScreen::cmdConsultar() {
    BoundBox* box = txtfields.CampoActual();
    // The box that had the focus last may have been locked since.
    if (!box || !box->hasLookup() || !box->isEnabled())
        return;
    const QString picked = lookUp(*box).trimmed();
    if (picked.isEmpty())
        return;
    box->setText(picked);
    txtfields.pressEnter(*box);
}

UtilTal* BoundScreen::UtilTal1() {
    if (!m_toolbar) {
        m_toolbar = new UtilTal;
        connect(m_toolbar, &UtilTal::click, this,
                [this](Command command) { forms::guarded([&] { UtilTal1_click(command); }, "UtilTal1_Click"); });
        forms::on(&txtfields, &BoundBoxes::gotFocus, this,
                  [this](const BoundBox& box) { m_toolbar->Habilita(Command::Consultar, box.hasLookup()); });
    }
    return m_toolbar;
}

void BoundScreen::UtilTal1_click(Command command) {
    if (command == Command::Consultar)
        cmdConsultar();
    else if (command == Command::Cerrar)
        close();
}

bool BoundScreen::Form_KeyDown(const QKeyEvent& key) {
    // The toolbar's F5 stands for the screen's own, also while the toolbar is out of sight.
    return m_toolbar && (m_toolbar->ProcesaTecla(key.key()) || key.key() == Qt::Key_F5);
}
