#include "trace/FrmTrazabilidadEtiqueta.h"

#include "platform/forms/Dll_Display.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/UtilCampos.h"
#include "trace/LabelTrace.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

enum Box { Lot, Sheet, Carcass, Side };

constexpr int kLength = 50;
constexpr int kNumberWidth = 900;
constexpr BoxSpec kBoxes[] = {
    {"tropa", "", kLength, kNumberWidth},
    {"planilla", "", kLength, kNumberWidth},
    {"garron", "", kLength, kNumberWidth},
    {"lado", "", kLength, kNumberWidth},
};

void propose(BoundBox& box, const std::optional<QString>& text) {
    if (!text)
        return;
    box.setText(*text);
    box.setFocus();
}

} // namespace

FrmTrazabilidadEtiqueta::FrmTrazabilidadEtiqueta()
    : Form("FrmTrazabilidadEtiqueta", "Trazabilidad de Etiquetas"), txtfields(*this, kBoxes),
      m_key(txtfields.add("TxtId", {.MaxLength = kLength, .width = 2400})),
      m_detail(forms::named("TxtDetalle", new QPlainTextEdit)) {
    using namespace forms;
    txtfields.keyDown = [this](BoundBox& box, const QKeyEvent& key) { return boxKeyDown(box, key); };
    txtfields.CampoValida = [this](BoundBox& box) { return CampoValida(box); };
    txtfields[Lot].movesOn = false;
    m_key.movesOn = false;
    m_detail->setReadOnly(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_detail->setLineWrapMode(QPlainTextEdit::NoWrap);

    QPushButton* find = button("CmdBuscar", "&Buscar", [this] { search(); });
    QPushButton* leave = cancelButton("CmdCerrar", "[ESC] &Cerrar", [this] { close(); });
    setLayout(column({fields({{{}, {}, {}, stretch, "Tropa", "Planilla", "Garron", "Lado", {}},
                              {"Identificacion",
                               m_key,
                               find,
                               {},
                               txtfields[Lot],
                               txtfields[Sheet],
                               txtfields[Carcass],
                               txtfields[Side],
                               row({stretch, leave})}}),
                      grow(m_detail)}));
    setDesignSize(11025, 6435);
    setDialogBorder();
    closeOnEscape();
}

bool FrmTrazabilidadEtiqueta::boxKeyDown(BoundBox& box, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (&box == &m_key && enter && !box.isBlank()) {
        search();
        return true;
    }
    m_checkIsByKey = UtilCampos::EsTeclaNavegacion(key.key());
    return false;
}

bool FrmTrazabilidadEtiqueta::CampoValida(BoundBox& box) {
    // Merely leaving a box proposes the next one's number once, so that passing by again undoes no correction.
    if (!std::exchange(m_checkIsByKey, false))
        box.checkOnLeave = BoundBox::LeaveCheck::Never;
    if (box.Index == Carcass)
        txtfields[Side].setFocus();
    if (box.isBlank())
        return true;

    const QString lot = txtfields[Lot].value();
    const QString sheet = txtfields[Sheet].value();
    if (box.Index == Lot) {
        propose(txtfields[Sheet], trace::latestSheet(lot));
    } else if (box.Index == Sheet) {
        propose(txtfields[Carcass], trace::latestCarcass(lot, sheet));
    } else if (box.Index == Side) {
        propose(m_key, trace::keyOfHalf(lot, sheet, txtfields[Carcass].value(), box.value()));
    }
    return true;
}

/// A label scanned while the previous one is being looked up waits its turn.
void FrmTrazabilidadEtiqueta::search() {
    // Selected, so that the next scan replaces it: on the button, a scanner's Enter would search the old key again.
    m_key.setFocus();
    m_wantedKey = m_key.text();
    if (isWorking())
        return;
    const LongWork work(*this);
    while (const std::optional<QString> key = std::exchange(m_wantedKey, std::nullopt))
        showPiece(*key);
}

void FrmTrazabilidadEtiqueta::showPiece(const QString& typed) {
    const std::optional<ClaveEtiqueta> key = readLabelKey(typed);
    if (!key) {
        showMessage({"ingrese la etiqueta, debe contener mas de 1 caracter"});
        return;
    }
    std::optional<QStringList> lines;
    {
        // Closed before any box, which it would otherwise cover along with the detail.
        const Banner banner("Consultando los datos");
        gCartel().CartelMostrar("Consultando", trace::kindName(key->kind), "Espere por favor");
        lines = trace::describePiece(*key);
    }
    if (lines)
        m_detail->setPlainText(lines->join(u'\n') + u'\n');
    else if (key->kind == PieceKind::Half)
        // Only a carcass is looked for by its weighing; of a product that is missing the detail just stays.
        showMessage("Etiqueta inexistente!", Icon::Information, "Atencion");
}
